#pragma once

#include <string>

namespace tarvel {

// The current user's settings file, by the XDG rules:
// $XDG_CONFIG_HOME/Tarvel/Tarvel.conf when XDG_CONFIG_HOME is an absolute
// path, else ~/.config/Tarvel/Tarvel.conf, where ~ is $HOME when that is an
// absolute path, else the home folder of the user's password entry. A
// relative or empty XDG_CONFIG_HOME or HOME is ignored, as the rules ask.
// On macOS: ~/Library/Preferences/Tarvel/Tarvel.conf. Empty when there is
// no home folder at all.
std::string userSettingsFilePath();

} // namespace tarvel
