#pragma once

namespace frybloom {

// The privacy classes of library symbols: the settings button BtnConfigMc and its holder
// privacy_79. (McPolicy and McPrivacyBottomBar are built by the consent controller itself.)
void registerPrivacySymbols();

}  // namespace frybloom
