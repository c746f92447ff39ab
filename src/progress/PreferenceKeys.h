#pragma once
// Every key the game keeps in the preferences store, in one place, so a key is spelled once and a reader
// sees at a glance what the game remembers between runs. Absent keys read as 0.
#include <string>

namespace PreferenceKeys {

// The progress record (only Preferences reads and writes these).
inline constexpr const char* Sound = "_sound";
inline constexpr const char* Level = "_Level";
inline constexpr const char* LevelLM = "_LevelLM";
inline constexpr const char* LevelMission = "_LevelMission";
inline constexpr const char* LevelMissionLM = "_LevelMissionLM";
inline constexpr const char* LevelUnlock = "_LevelUnlock";
inline constexpr const char* LevelUnlockMission = "_LevelUnlockMission";
inline constexpr const char* LevelUnlockMissionLM = "_LevelUnlockMissionLM";
inline constexpr const char* CarId = "_carId";
inline constexpr const char* Score = "_score";
inline constexpr const char* Mode = "_Mode";
inline constexpr const char* LevelTM = "_LevelTM";
inline constexpr const char* LevelUnlockMissionTM = "_LevelUnlockMissionTM";
inline constexpr const char* LevelMissionTM = "_LevelMissionTM";

// Balances and play progress.
inline constexpr const char* TotalGems = "TotalGems";
inline constexpr const char* DoubleReward = "dReward";
inline constexpr const char* StoryCounter = "lvl";
inline constexpr const char* FirstPlay = "firstPlay";
inline constexpr const char* SliderPref = "SliderPref";
inline constexpr const char* ThirdMode = "thirdmode";
inline constexpr const char* FourthMode = "fourthdmode";
inline constexpr const char* CameraSensitivity = "cameraSens"; // a float
inline constexpr const char* FeetParticlesShown = "jumpp";
// The car's on-screen steering: 0 a steering wheel (the first run's), 1 left and right arrows, 2 tilt.
inline constexpr const char* CarControlScheme = "carScheme";
// How hard the opponents are: 0 Easy, 1 Normal, 2 Hard; absent is Normal (see Difficulty.h).
inline constexpr const char* Difficulty = "difficulty";

// Powers: the first-power notice, the unlock flags, the placeholders hidden for good, the kick hit.
inline constexpr const char* FirstPowerNotice = "PI";
inline constexpr const char* PowerC = "c";
inline constexpr const char* PowerC1 = "c1";
inline constexpr const char* PowerC2 = "c2";
inline constexpr const char* PowerC3 = "c3";
inline constexpr const char* PowerC4 = "c4";
inline constexpr const char* PowerC5 = "c5";
inline constexpr const char* PowerC6 = "c6";
inline constexpr const char* PowerC7 = "c7";
inline constexpr const char* PlaceholderD = "d";
inline constexpr const char* PlaceholderD2 = "d2";
inline constexpr const char* PlaceholderD3 = "d3";
inline constexpr const char* PlaceholderD4 = "d4";
inline constexpr const char* PlaceholderD5 = "d5";
inline constexpr const char* PlaceholderD6 = "d6";
inline constexpr const char* KickShot = "shot";

// Power offers: the accepted tier per form, the last accepted offer, the last offer panel opened.
inline constexpr const char* DeerOffer = "DM";
inline constexpr const char* RobotOffer = "RM";
inline constexpr const char* CarOffer = "CM";
inline constexpr const char* LastOffer = "Render";
inline constexpr const char* CarOfferPanel = "CarPlayer";

// Skins bought, per robot and skin.
inline constexpr const char* SkinBought[4][2] = {
    {"pc1", "pc2"}, {"sb1", "sb2"}, {"sg1", "sg2"}, {"sr1", "sr2"}};
// Skins chosen for the next LM level start, per robot and skin.
inline constexpr const char* SkinChosen[4][2] = {
    {"pc1s", "pc2s"}, {"bs1s", "bs2s"}, {"gs1s", "gs2s"}, {"rs1s", "rs2s"}};

// Robot ownership: the prefix followed by the robot id in decimal.
inline constexpr const char* RobotOwnedPrefix = "robotId";
inline std::string robotOwned(int robotId) {
    return RobotOwnedPrefix + std::to_string(robotId);
}

} // namespace PreferenceKeys
