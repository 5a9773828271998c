# The Debian package: `cmake --build <dir> --target package` makes
# tarvel_<version>_<arch>.deb in <dir> from what `cmake --install` installs,
# under /usr. scripts/package.sh builds it with Debian's hardening flags.

set(TARVEL_PACKAGE_MAINTAINER "Quilbix Logiciels <${TARVEL_CONTACT_MAIL_ADDRESS}>"
    CACHE STRING "The Debian package's maintainer: name <e-mail address>")
if(NOT TARVEL_PACKAGE_MAINTAINER MATCHES "^[^<>\n]+ <[^<>@ \n]+@[^<> \n]+>$")
    message(FATAL_ERROR "TARVEL_PACKAGE_MAINTAINER must read 'Name <address>', got '${TARVEL_PACKAGE_MAINTAINER}'")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON) # the description holds quotes
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "Quilbix Logiciels")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tarvel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVEL_SUPPORT_PAGE_ADDRESS}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries, as dpkg-shlibdeps finds them; then what no library names:
# Qt's platform plug-ins (only recommended by Qt, yet without them no window
# opens) and the fonts that stand in for the layout's Windows fonts (without
# them the texts overflow their boxes) and Qt's French translation (without
# it Qt's own dialogs and shortcut texts read in English). Recommended: xdg-open, through which
# links open, and the icon theme in which the icon is installed (every
# desktop has it; without it the window shows its built-in icon).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-comic-neue, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, hicolor-icon-theme")
# The synopsis, then the long description; CPack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[calculator of a French legal office's scale charges, in francs
Tarvel computes the proportional duty ("Droit proportionnel", five marginal
brackets), the fees ("Emoluments", nine marginal brackets) and the VAT on
either total, at every keystroke, in a small window in French. The
nineteen rates have built-in values and can be changed per user.

Every figure follows exact arithmetic rules, so that it is the same to the
last digit on every computer. The command tarvel-calc prints the same
figures as JSON lines, for scripts.]=])

include(CPack)
