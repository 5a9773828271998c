; The Windows installer of Tarvel, made on Linux by scripts/windows-installer.sh
; with NSIS (makensis). That script stages the files and passes:
;   VERSION  the program's file version (four numbers)
;   FILES    a generated include with the macros TarvelInstallFiles and
;            TarvelRemoveFiles: the staged files, one by one
;   OUTFILE  the installer to write
; It installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tarvel; /S installs (and, given to the uninstaller,
; uninstalls) silently. The uninstaller removes the program's files, its
; Start-menu entry and its entry in the list of installed programs, and
; leaves the user's settings (HKEY_CURRENT_USER\Software\Tarvel).

; A 64-bit installer for the 64-bit program (it runs where the program does,
; and under a Wine without 32-bit support).
Target amd64-unicode
!include "MUI2.nsh"

!ifndef VERSION | FILES | OUTFILE
    !error "Give VERSION, FILES and OUTFILE with -D (scripts/windows-installer.sh does)"
!endif

!define PRODUCT "Tarvel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel"
!define SHORTCUT "$SMPROGRAMS\Tarvel.lnk"

!include "${FILES}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tarvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" ""

!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Tarvel"
    SetShellVarContext current
    !insertmacro TarvelInstallFiles
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\tarvel.exe" "" "$INSTDIR\tarvel.exe" 0 \
        SW_SHOWNORMAL "" "Calcul de Droit proportionnel et des Emoluments"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvel.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only the files this installer put there: a folder chosen by the user may
; hold others, and the folder goes only when it is left empty.
Section "Uninstall"
    SetShellVarContext current
    Delete "${SHORTCUT}"
    !insertmacro TarvelRemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
