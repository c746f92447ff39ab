// The play scene's screen at every window shape a player may have: in each mode, form and power set, and
// on each panel, no two things a player sees overlap, none leaves the screen and no badge stands empty.
//
// What is checked, in drawing order of everything shown:
// - An item is a control (a button, an on-screen button or stick, the minimap) or a mark (a visible image,
//   a text with something in it). Under a control everything is the control's own (its label, gauge,
//   knob, lock); under a mark the marks are its own (a badge's text, a bar's fill), controls are items.
// - A mark that covers the whole screen is a panel's cover: what is drawn before it lies beneath and is
//   not looked at, and what is drawn after it lies on it.
// - Two items may not overlap, unless the later one lies wholly inside the earlier one, both belong to
//   the same dialog (the same child of the HUD, or the same panel of the canvas) and the earlier one is a
//   mark, or a control at least twice as large: a picture, text or button on its own dialog's backdrop
//   (a frame, a box, a tap-away background).
// - Every item, and every text with something in it, lies inside the screen.
// - A shown image with texts on it and every one of them empty is an empty badge.
//
// New controls (a car control scheme, say) need only a row in the configurations below.
#include "GameplayFixture.h"

#include "avatar/switchPlayerSc.h"
#include "level/PlayMode.h"
#include "platform/minimap/MinimapController.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/CanvasDrawing.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLayout.h"

#include <functional>
#include <sstream>

namespace {

namespace ui = platform::ui;
using platform::SceneObject;

struct Shape {
    const char* name;
    glm::vec2 pixels;
};
constexpr Shape shapes[] = {{"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"21:9", {1680, 720}}, {"9:16", {720, 1280}}};

// Half a pixel either way is rounding, not overlap.
constexpr float slack = 0.5f;

bool isControl(const SceneObject& o) {
    return o.getComponent<platform::Button>() || o.getComponent<platform::TouchButton>() ||
           o.getComponent<platform::TouchJoystick>() || o.getComponent<platform::CanvasDrawing>();
}

bool hasWords(const SceneObject& o) {
    const platform::Text* t = o.getComponent<platform::Text>();
    return t && t->activeAndEnabled() && !t->text.empty() && t->color.a > 0;
}

bool isMark(const SceneObject& o) {
    const platform::Image* img = o.getComponent<platform::Image>();
    return (img && img->activeAndEnabled() && img->color.a > 0) || hasWords(o);
}

struct Item {
    const SceneObject* object;
    ui::Rect rect;
    std::string dialog;
};

float area(const ui::Rect& r) {
    const glm::vec2 s = glm::max(r.size(), glm::vec2(0.0f));
    return s.x * s.y;
}

bool overlaps(const ui::Rect& a, const ui::Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > slack;
}

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

std::string show(const ui::Rect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// The dialog an object belongs to: the child of the HUD it sits under, or else the child of the canvas.
std::string dialogOf(const SceneObject& o) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->parent())
        chain.push_back(p);
    // chain.back() is the canvas root.
    if (chain.size() >= 3 && chain[chain.size() - 2]->name() == "Hud") return chain[chain.size() - 3]->path();
    return chain.size() >= 2 ? chain[chain.size() - 2]->path() : chain.back()->path();
}

// Every fault on the screen as laid out at `screen`, one line each.
std::vector<std::string> faults(glm::vec2 screen) {
    std::vector<std::string> out;
    const ui::Rect whole{{0, 0}, screen};
    const std::vector<ui::LaidOutWidget> widgets = ui::layoutCanvases(screen);
    std::vector<Item> items;
    // The nearest control or mark each shown object lies under.
    std::map<const SceneObject*, const SceneObject*> ownerControl, ownerMark;
    for (const ui::LaidOutWidget& w : widgets) {
        const SceneObject& o = *w.object;
        const SceneObject* parent = o.parent();
        const SceneObject* control = parent && ownerControl.count(parent) ? ownerControl[parent] : nullptr;
        const SceneObject* mark = parent && ownerMark.count(parent) ? ownerMark[parent] : nullptr;
        if (hasWords(o) && !inside(w.rect, whole))
            out.push_back(o.path() + ": its text is off the screen at " + show(w.rect));
        const bool counted = !control && (isControl(o) || (isMark(o) && !mark));
        // A cover is the back of whatever is drawn on it: the panel's own texts and pictures are items.
        const bool cover = counted && isMark(o) && !isControl(o) && inside(whole, w.rect);
        if (cover)
            items.clear();
        else if (counted)
            items.push_back({&o, w.rect, dialogOf(o)});
        ownerControl[&o] = control ? control : (isControl(o) ? &o : nullptr);
        ownerMark[&o] = mark ? mark : (isMark(o) && !cover ? &o : nullptr);
        // A badge: an image with texts on it, all of them empty.
        if (o.getComponent<platform::Image>() && isMark(o) && !isControl(o)) {
            bool texts = false, words = false;
            for (std::size_t i = 0; i < o.childCount(); ++i)
                if (const SceneObject* c = o.child(i);
                    c->activeInHierarchy() && c->getComponent<platform::Text>()) {
                    texts = true;
                    words = words || hasWords(*c);
                }
            if (texts && !words) out.push_back(o.path() + ": an empty badge");
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (!inside(a.rect, whole)) out.push_back(a.object->path() + ": off the screen at " + show(a.rect));
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (!overlaps(a.rect, b.rect)) continue;
            const bool onBackdrop = a.dialog == b.dialog && inside(b.rect, a.rect) &&
                                    (!isControl(*a.object) || area(a.rect) >= 2 * area(b.rect));
            if (!onBackdrop)
                out.push_back(a.object->path() + " " + show(a.rect) + " overlaps " + b.object->path() + " " +
                              show(b.rect));
        }
    }
    return out;
}

class HudLayoutTest : public GameplayTest {
  protected:
    // Lays the screen out at every shape and reports what is wrong, named by the state and the shape.
    void check(const std::string& state) {
        for (const Shape& shape : shapes) {
            ui::setScreenSize(shape.pixels);
            for (const std::string& f : faults(shape.pixels))
                ADD_FAILURE() << state << " at " << shape.name << ": " << f;
        }
        ui::setScreenSize({1280, 720});
    }
    // The record of a player who has earned every power (or none), before the scene loads.
    void load(int mode, int level, bool everyPower) {
        startEngine();
        // The ad stand-in's panel and banner, over every scene as in a window.
        SceneObject* ads = engine_->instantiate({"AdPanel"}, {}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(ads);
        engine_->keepAcrossLoads(*ads);
        writeRecord(mode, level);
        // The opening story is the story's own business; these levels start at their briefing.
        store().setInt("firstPlay", 1);
        for (const char* flag : {"PI", "c", "c1", "c2", "c3", "c4", "c5", "c6", "c7"})
            store().setInt(flag, everyPower ? 1 : 0);
        engine_->loadSceneNow("GamePlay");
        frames(1);
    }
    void shown(const char* path, bool on = true) { at(path).setActive(on); }
    void tap(const char* path) {
        at(path).getComponent<platform::Button>()->tap();
        frames(1);
    }
    // The story card of a level start, closed as a player would.
    void closeCards() {
        for (const char* ok : {"/Canvas/StoryPanels/Common/Ok", "/Canvas/StoryPanels/TM/Ok"})
            if (SceneObject* b = engine_->findPath(ok); b && b->activeInHierarchy()) tap(ok);
    }
    void start() {
        closeCards();
        seconds(8); // the briefing types out
        check(modeName_ + ", the briefing typed, before Start");
        tap("/Canvas/Hud/Start");
        frames(2);
        check(modeName_ + ", robot in play");
    }
    void transform(void (switchPlayerSc::*op)(), double morph) {
        (switchPlayerSc::instance.get()->*op)();
        seconds(morph + 0.3);
    }
    // The car and the deer in turn, and the robot again.
    void everyForm() {
        transform(&switchPlayerSc::rbToCAr, switchPlayerSc::carMorphSeconds);
        ASSERT_TRUE(at("/Canvas/Hud/CarControls").activeInHierarchy());
        check(modeName_ + ", car");
        transform(&switchPlayerSc::carToRb, switchPlayerSc::carMorphSeconds);
        transform(&switchPlayerSc::rbToTurtle, switchPlayerSc::deerMorphSeconds);
        ASSERT_TRUE(at("/Canvas/Hud/DeerControls").activeInHierarchy());
        check(modeName_ + ", deer");
        transform(&switchPlayerSc::turToRb, switchPlayerSc::deerMorphSeconds);
    }
    // The in-play messages over the controls: the second message and a reward.
    void messages() {
        GameManager& gm = *GameManager::instance.get();
        gm.SecondMshShw("An animal is caged here: clear its guards, then shoot the cage!", 3);
        gm.scorePlus(250);
        frames(1);
        check(modeName_ + ", a second message and a reward shown");
        seconds(4);
    }
    void pausePanels() {
        GameManager& gm = *GameManager::instance.get();
        gm.BtnPause();
        frames(1);
        check(modeName_ + ", paused");
        gm.SettingBtn();
        frames(1);
        check(modeName_ + ", the control settings");
        tap("/Canvas/SettingsPanel/Back");
        gm.BtnResume();
        frames(1);
    }
    std::string modeName_;
};

TEST_F(HudLayoutTest, MissionLevelsWithEveryPowerInEveryFormAndPanel) {
    modeName_ = "mission 10, every power";
    load(PlayMode::Mission, 10, true);
    check(modeName_ + ", the story card");
    start();
    ASSERT_TRUE(at("/AdPanel/Banner").activeInHierarchy()) << "the banner is part of the screen looked at";
    // The timer of a timed level.
    GameManager::instance.get()->onRewardedVideoCompleted();
    frames(1);
    ASSERT_TRUE(at("/Canvas/Hud/TimeBadge").activeInHierarchy());
    check(modeName_ + ", with its timer");
    messages();
    everyForm();
    pausePanels();
    for (const char* end : {"/Canvas/GameOverPanel", "/Canvas/LevelCompletePanel"}) {
        shown(end);
        check(modeName_ + ", " + end);
        shown(end, false);
    }
}

TEST_F(HudLayoutTest, TheFirstMissionShowsItsPowerNoticeOverTheControls) {
    modeName_ = "mission 1, no power yet";
    load(PlayMode::Mission, 1, false);
    start();
    ASSERT_TRUE(at("/Canvas/Hud/PowerNotices/Notice0").activeInHierarchy());
    check(modeName_ + ", the first power's notice");
}

TEST_F(HudLayoutTest, StoryRescueLevelsWithAndWithoutTheirCagePopup) {
    modeName_ = "story 2";
    load(PlayMode::Story, 2, true);
    start();
    EXPECT_FALSE(at("/Canvas/Hud/TimeBadge").activeInHierarchy()) << "a story level has no clock";
    shown("/Canvas/StoryPanels/RescuePopup");
    check(modeName_ + ", the rescue popup");
    shown("/Canvas/StoryPanels/RescuePopup", false);
    everyForm();
}

TEST_F(HudLayoutTest, LmLevelsFromTheirRevealPanelOn) {
    // Their reveal panels show one, two and three robots.
    for (int level : {1, 8, 9}) {
        engine_.reset();
        modeName_ = "LM " + std::to_string(level);
        load(PlayMode::LM, level, true);
        seconds(4); // the reveal panel shows its cards, their lines and its buttons one after another
        check(modeName_ + ", the reveal panel");
    }
    startFromRevealPanel();
    EXPECT_FALSE(at("/Canvas/Hud/TimeBadge").activeInHierarchy()) << "an LM level has no clock";
    start();
    everyForm();
}

TEST_F(HudLayoutTest, TmLevelsInDeerForm) {
    modeName_ = "TM 3";
    load(PlayMode::TM, 3, true);
    // The story card comes first; the level-start panel waits under it.
    closeCards();
    check(modeName_ + ", the level-start panel");
    startFromPanel();
    tap("/Canvas/Hud/Start");
    frames(2);
    ASSERT_TRUE(at("/Canvas/Hud/DeerControls").activeInHierarchy());
    check(modeName_ + ", deer in play");
}

TEST_F(HudLayoutTest, FreeModeWithAGiverMissionAndEveryOfferPanel) {
    modeName_ = "free mode";
    load(PlayMode::Free, 1, true);
    closeCards();
    check(modeName_ + ", the level-start panel");
    startFromPanel();
    start();
    GameManager& gm = *GameManager::instance.get();
    // What a giver does: its targets and clock, then the player's Accept.
    gm.SetTargetEnemies(3, 1, 1, 90);
    gm.MissionAccept();
    shown("/Canvas/Hud/CarsTarget");
    shown("/Canvas/Hud/SnipersTarget");
    shown("/Canvas/GiverTimer");
    frames(1);
    check(modeName_ + ", a giver mission under way");
    for (const char* panel : {"/Canvas/GiverBriefing", "/Canvas/GiverComplete", "/Canvas/GiverNotComplete",
                              "/Canvas/FreeMissionSuccess"}) {
        shown(panel);
        check(modeName_ + ", " + panel);
        shown(panel, false);
    }
    gm.MissionFailCancel();
    shown("/Canvas/GiverTimer", false);
    for (std::size_t i = 0; i < at("/Canvas").childCount(); ++i) {
        SceneObject& panel = *at("/Canvas").child(i);
        if (panel.name().find("Offer") == std::string::npos) continue;
        panel.setActive(true);
        frames(1);
        check(modeName_ + ", " + panel.path());
        panel.setActive(false);
    }
    everyForm();
}

// Every level's briefing fits the briefing's box, so no line runs down over Start or the controls.
TEST_F(HudLayoutTest, EveryBriefingFitsItsBox) {
    load(PlayMode::Mission, 1, false);
    const SceneObject& box = at("/Canvas/Hud/Briefing");
    const platform::Text& text = *box.getComponent<platform::Text>();
    const std::optional<ui::Rect> rect = ui::screenRect(box);
    ASSERT_TRUE(rect);
    const GameManager& gm = *GameManager::instance.get();
    std::vector<std::string> briefings{gm.FreeLevelObje};
    for (const auto& l : gm.simpleObj)
        briefings.push_back(l.SimpleLevObje);
    for (const auto& l : gm.MissionObj)
        briefings.push_back(l.MissionLevelObje);
    for (const auto& l : gm.MissionObjTM)
        briefings.push_back(l.MissionLevelObje);
    ASSERT_GT(briefings.size(), 50u);
    const auto alignment = ui::parseAlignment(text.alignment).value();
    for (const std::string& b : briefings) {
        const float size = static_cast<float>(text.fontSize), margin = ui::backingMargin(size);
        const ui::Rect area{rect->min + margin, rect->max - margin};
        const ui::TextBlock block = ui::layoutText(b, size, area, alignment, true);
        ASSERT_FALSE(block.lines.empty());
        const ui::Rect plate = block.bounds(margin);
        EXPECT_TRUE(inside(plate, *rect)) << "\"" << b << "\" takes " << show(plate) << " in " << show(*rect);
    }
}

} // namespace
