#pragma once
// The progress record: fourteen integers kept in the preferences store. Every setter saves all fourteen
// at once, so the record and the store never differ. One record lives for the whole run, across scenes.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class Preferences : public platform::Component {
public:
    static platform::Ref<Preferences> _instance;
    // The record, created (and loaded) on first use.
    static Preferences& Instance();
    static platform::Ref<Preferences> InstanceRef() { return &Instance(); }

    Preferences();

    int _sound = 1;
    int _Level = 1;
    int _LevelLM = 1;
    int _LevelMission = 1;
    int _LevelMissionLM = 1;
    int _LevelUnlock = 1;
    int _LevelUnlockMission = 1;
    int _LevelUnlockMissionLM = 1;
    int _carId = 1;
    int _score = 0;
    int _Mode = 0;
    int _LevelTM = 1;
    int _LevelUnlockMissionTM = 1;
    int _LevelMissionTM = 1;

    int Sound() const { return _sound; }
    void SetSound(int v) { set(_sound, v); }
    int Level() const { return _Level; }
    void SetLevel(int v) { set(_Level, v); }
    int LevelLM() const { return _LevelLM; }
    void SetLevelLM(int v) { set(_LevelLM, v); }
    int LevelMission() const { return _LevelMission; }
    void SetLevelMission(int v) { set(_LevelMission, v); }
    int LevelMissionLM() const { return _LevelMissionLM; }
    void SetLevelMissionLM(int v) { set(_LevelMissionLM, v); }
    int UnlockLevel() const { return _LevelUnlock; }
    void SetUnlockLevel(int v) { set(_LevelUnlock, v); }
    int LevelMissionUnlock() const { return _LevelUnlockMission; }
    void SetLevelMissionUnlock(int v) { set(_LevelUnlockMission, v); }
    int LevelMissionUnlockLM() const { return _LevelUnlockMissionLM; }
    void SetLevelMissionUnlockLM(int v) { set(_LevelUnlockMissionLM, v); }
    int CarId() const { return _carId; }
    void SetCarId(int v) { set(_carId, v); }
    int Score() const { return _score; }
    void SetScore(int v) { set(_score, v); }
    int Mode() const { return _Mode; }
    void SetMode(int v) { set(_Mode, v); }
    int LevelTM() const { return _LevelTM; }
    void SetLevelTM(int v) { set(_LevelTM, v); }
    int LevelMissionUnlockTM() const { return _LevelUnlockMissionTM; }
    void SetLevelMissionUnlockTM(int v) { set(_LevelUnlockMissionTM, v); }
    int LevelMissionTM() const { return _LevelMissionTM; }
    void SetLevelMissionTM(int v) { set(_LevelMissionTM, v); }

    void Load();
    void Save();
    // Deletes every key of the store, not only the record's, then reloads: every field becomes 0.
    void Reset();

private:
    void set(int& field, int value) {
        field = value;
        Save();
    }
};
