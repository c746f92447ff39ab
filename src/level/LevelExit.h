#pragma once
// The buttons that leave a level: Next (two of them, advancing different campaigns), Replay, Main Menu.
class GameManager;

class LevelExit {
  public:
    explicit LevelExit(GameManager& gm) : gm_(gm) {}

    void NextBtn();
    void NextBtnLM();
    void BtnReplay();
    void BtnMainMenu();

  private:
    void showWaitPanel();

    GameManager& gm_;
};
