/*
 * Checks how the Preferences record and the key store stay in step: the record is the master copy,
 * a setter writes all of it out, and Reset empties the whole store. The record is also expected to
 * outlive scene loads, and its saved values an engine restart.
 */
#include "../level/GameplayFixture.h"

#include "platform/core/Reflection.h"

namespace {

const char* const recordKeys[] = {"_sound",          "_Level",         "_LevelLM",       "_LevelUnlock",
                                  "_LevelMission",   "_LevelMissionLM", "_LevelUnlockMission",
                                  "_LevelUnlockMissionLM", "_Mode",    "_score",          "_carId",
                                  "_LevelTM",        "_LevelMissionTM", "_LevelUnlockMissionTM"};

class PreferencesTest : public GameplayTest {};

TEST_F(PreferencesTest, AFirstRunIsAllZerosThoughTheConstructorSetOnes) {
    startEngine();
    Preferences& record = Preferences::Instance();
    // Going through reflection covers a newly added field without a change here.
    for (const platform::FieldInfo* f : record.type().allFields())
        EXPECT_EQ(f->get(&record).asInt(), 0) << f->name;
}

TEST_F(PreferencesTest, OneSetterRewritesAllFourteenKeys) {
    startEngine();
    Preferences& record = Preferences::Instance();
    record._score = 77; // assigned directly, not yet saved
    store().setInt("_Level", 9); // written behind the record's back: the next save overwrites it
    // Saving the car also writes the directly assigned score of 77 and puts the record's level 0
    // over the 9.
    record.SetCarId(2);
    for (const char* key : recordKeys) EXPECT_TRUE(store().hasKey(key)) << key;
    EXPECT_EQ(store().getInt("_score"), 77);
    EXPECT_EQ(store().getInt("_Level"), 0);
    EXPECT_EQ(store().getInt("_carId"), 2);
}

TEST_F(PreferencesTest, SoundAndLowerCaseSoundAreOneValueAndSurviveARestart) {
    startEngine();
    const platform::TypeInfo& type = Preferences::Instance().type();
    // Written under one name and read back under the other, which works only if both reach the
    // same value.
    ASSERT_TRUE(type.findField("sound")->set(&Preferences::Instance(), platform::Value(2)));
    EXPECT_EQ(type.findField("Sound")->get(&Preferences::Instance()).asInt(), 2);
    engine_.reset();
    startEngine();
    EXPECT_EQ(Preferences::Instance().Sound(), 2);
}

TEST_F(PreferencesTest, ResetClearsEveryKeyOfTheStore) {
    startEngine();
    Preferences::Instance().SetScore(500);
    // These keys lie outside the record's fourteen, so clearing the record alone would leave them
    // behind.
    store().setInt("TotalGems", 30);
    store().setInt("robotId3", 1);
    store().setFloat("cameraSens", 2.5f);
    Preferences::Instance().Reset();
    EXPECT_TRUE(store().keys().empty());
    EXPECT_EQ(Preferences::Instance().Score(), 0);
}

TEST_F(PreferencesTest, TheRecordSurvivesSceneLoads) {
    startEngine();
    // Comparing addresses shows that the same object is kept, not a new one with equal values.
    Preferences* before = &Preferences::Instance();
    engine_->loadSceneNow("MainMenu");
    engine_->loadSceneNow("GamePlay");
    EXPECT_EQ(&Preferences::Instance(), before);
}

} // namespace
