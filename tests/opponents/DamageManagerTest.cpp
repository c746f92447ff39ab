// The health of destructible targets in the real play scene: hits, deaths by tag and play mode, the
// counters each death reaches, what is shattered and when the target goes.
#include "../level/GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DamagePack.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shatter/MeshShatter.h"
#include "platform/ui/Image.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

namespace {

// Counts the "OnDead" messages its object hears.
class OnDeadCounter : public platform::Component {
  public:
    int heard = 0;
    void OnDead() { ++heard; }
};

} // namespace

// The name given here is what the message is matched by, so it has to stay the same text that a
// dying target sends, "OnDead".
DECLARE_COMPONENT(OnDeadCounter, platform::Component) {
    type.op("OnDead", &OnDeadCounter::OnDead);
}

namespace {

using platform::SceneObject;

// One step of a case's attack. Both forms take the amount from HP, but the table expects only the
// pack form to count towards the mission target.
struct Hit {
    int amount;
    bool byPack; // the "ApplyDamage" message with a pack; else the amount-only call of the powers
};

// When the target leaves the scene, counted from its last hit. The test brackets each moment from
// both sides: HalfSecond must fall between 0.4 and 0.6 seconds, TwoSeconds between 1.8 and 2.1,
// each after one extra frame.
enum class Removal { Stays, NextFrame, HalfSecond, TwoSeconds };

// One row of the table: the target and its scene, the hits, then what must follow. The defaults
// describe an ordinary death with one "OnDead", the plain reward shown, one shatter request and
// removal after half a second, so a row names only what differs. Designated initializers must keep
// the order of these members.
struct DeathCase {
    const char* name;
    int mode;
    const char* tag;
    int hp;
    // Delivered in order with no frame in between, so a later hit still finds a target that an
    // earlier one has killed.
    std::vector<Hit> hits;
    // The scene around it.
    int dReward = 0;
    bool freeAnimals = false;
    int parents = 0;
    bool pooled = false;
    bool sniperParts = false;
    bool isjeep = false;
    bool reEnable = false; // hidden and shown again after the hits
    // What follows.
    int deaths = 1;
    // The default fits a last hit that takes exactly what is left. An overkill goes below zero,
    // and a revived target shows its new health instead.
    int hpAfter = 0;
    // Spelled out as text, so the default has to follow the value of reward below.
    const char* popup = "+40"; // the reward shown; "" when nothing is
    int target = 0;            // the mission target count
    int tmScore = 0;
    int lmKills = 0;
    int freeKills = 0;
    int aliveDrop = 0; // how far the spawner's living count falls
    // Counts how often something was handed to the shatterer, not how much broke: a cage handed
    // over twice makes 2 requests but breaks once.
    int shatterRequests = 1;
    Removal removal = Removal::HalfSecond;
    bool parentsHidden = false;
    bool parentsDestroyed = false;
};

// GoogleTest finds this overload through the argument's type and prints the name of a failing case
// instead of a dump of its bytes.
void PrintTo(const DeathCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int reward = 40;

// The first row shows the rule for HP: 50 - 50 = 0 is a death, 0 - 10 = -10 is a second one, and
// the third hit finds a negative value and takes nothing. That makes 2 deaths and -10 at the end.
// A revived cage or jeep ends at 20 whatever it started with. The traffic row is given 100 yet
// dies from a single 25, and reads 20 once it has been hidden and shown again.
const DeathCase deathCases[] = {
    {.name = "HpExactlyZeroKillsAndAFurtherHitDiesAgain",
     .mode = PlayMode::Story,
     .tag = "Enemy",
     .hp = 50,
     .hits = {{50, true}, {10, true}, {10, true}},
     .deaths = 2,
     .hpAfter = -10,
     .aliveDrop = 2,
     .shatterRequests = 2},
    {.name = "NegativeHpIgnoresEveryHit",
     .mode = PlayMode::Story,
     .tag = "Enemy",
     .hp = -5,
     .hits = {{100, true}, {100, false}},
     .deaths = 0,
     .hpAfter = -5,
     .popup = "",
     .shatterRequests = 0,
     .removal = Removal::Stays},
    {.name = "MissionTargetCountsTheRewardBeforeDoubling",
     .mode = PlayMode::Mission,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{20, true}},
     .dReward = 1,
     .hpAfter = -10,
     .popup = "+80",
     .target = reward,
     .aliveDrop = 1},
    {.name = "PowerKillInMissionModeSkipsTheTarget",
     .mode = PlayMode::Mission,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{1000, false}},
     .hpAfter = -990,
     .target = 0,
     .aliveDrop = 1},
    {.name = "TrafficWithTwoParentsScoresTwiceAndStays",
     .mode = PlayMode::TM,
     .tag = "traffic",
     .hp = 100,
     .hits = {{25, true}},
     .parents = 2,
     .reEnable = true,
     .hpAfter = 20,
     .tmScore = 2 * reward,
     .removal = Removal::Stays,
     .parentsHidden = true},
    {.name = "CageWhileAnimalsAreCagedRevives",
     .mode = PlayMode::Story,
     .tag = "cage",
     .hp = 30,
     .hits = {{30, false}},
     .parents = 1,
     .hpAfter = 20,
     .removal = Removal::Stays,
     .parentsDestroyed = true},
    {.name = "CageOnceAnimalsAreFreeIsShatteredTwice",
     .mode = PlayMode::Story,
     .tag = "cage",
     .hp = 30,
     .hits = {{30, true}},
     .freeAnimals = true,
     .hpAfter = 0,
     .shatterRequests = 2,
     .removal = Removal::Stays},
    {.name = "JeepWhileAnimalsAreCagedRevivesAndGoesAfterTwoSeconds",
     .mode = PlayMode::Story,
     .tag = "jeep",
     .hp = 20,
     .hits = {{20, true}},
     .hpAfter = 20,
     .removal = Removal::TwoSeconds},
    {.name = "JeepOnceAnimalsAreFreeGoesAfterTwoSeconds",
     .mode = PlayMode::Story,
     .tag = "jeep",
     .hp = 20,
     .hits = {{25, true}},
     .freeAnimals = true,
     .hpAfter = -5,
     .removal = Removal::TwoSeconds},
    {.name = "SniperShattersItsPartsNotItsObject",
     .mode = PlayMode::Story,
     .tag = "sniper",
     .hp = 40,
     .hits = {{40, false}},
     .sniperParts = true,
     .aliveDrop = 1,
     .shatterRequests = 2},
    {.name = "PooledTargetGoesBackAndStillTakesItsParents",
     .mode = PlayMode::Story,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{10, true}},
     .parents = 2,
     .pooled = true,
     .removal = Removal::NextFrame,
     .parentsDestroyed = true},
    {.name = "TmCampaignScoresAnOrdinaryDeathOnce",
     .mode = PlayMode::TM,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{10, false}},
     .tmScore = reward,
     .aliveDrop = 1},
    {.name = "LmCampaignCountsAKill",
     .mode = PlayMode::LM,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{10, true}},
     .lmKills = 1,
     .aliveDrop = 1},
    {.name = "FreeModeCountsAnEnemyWithAModel",
     .mode = PlayMode::Free,
     .tag = "Enemy",
     .hp = 10,
     .hits = {{10, true}},
     .freeKills = 1,
     .aliveDrop = 1},
    {.name = "JeepFlagOnAnyOtherTagGoesAtOnce",
     .mode = PlayMode::Story,
     .tag = "Untagged",
     .hp = 10,
     .hits = {{10, true}},
     .isjeep = true,
     .aliveDrop = 1,
     .removal = Removal::NextFrame},
};

// Each row runs as its own test in a freshly loaded play scene, so counters left by one death
// cannot reach the next.
class DamageManagerDeath : public GameplayTest, public ::testing::WithParamInterface<DeathCase> {
  protected:
    // Builds a holder with count separate box meshes, set 0.6 apart: a count of 3 puts them at x
    // 0, 0.6 and 1.2. The count matters later, because the number of fragments expected depends on
    // how many meshes a holder has.
    SceneObject& boxes(const char* name, SceneObject* parent, int count) {
        SceneObject& holder = engine_->createObject(name, parent);
        for (int i = 0; i < count; ++i) {
            SceneObject& piece = engine_->createObject("Box" + std::to_string(i), &holder);
            piece.setLocalPosition({0.6f * static_cast<float>(i), 0.5f, 0});
            piece.addComponent<platform::MeshRenderer>().mesh = "box";
        }
        return holder;
    }
    // A shattered holder is recognised by its renderer being switched off. The first one found
    // stands for the whole holder, and it is used without a check, so the holder needs at least
    // one piece.
    static bool rendererOn(SceneObject& holder) {
        return holder.getComponentInChildren<platform::MeshRenderer>(true)->enabled();
    }
};

TEST_P(DamageManagerDeath, FollowsTheTableOfItsTagAndMode) {
    const DeathCase& c = GetParam();
    GameManager& gm = play(c.mode, 1, c.dReward);
    // Set before the target exists, since the death of a cage or jeep depends on it.
    gm.freeAnimals = c.freeAnimals;
    SceneObject& shatterHolder = engine_->createObject("Shatterer");
    auto& shatterer = shatterHolder.addComponent<platform::MeshShatter>();
    engine_->createObject("Pool").addComponent<platform::ObjectPool>();

    // Kept as references that turn empty when their object is destroyed, which is how the checks
    // after the hits tell a destroyed parent from a hidden one.
    std::vector<platform::ObjectRef> parents;
    for (int i = 0; i < c.parents; ++i)
        parents.emplace_back(&engine_->createObject("Parent" + std::to_string(i)));

    // Filled while hidden, as a scene load fills fields before the first enable.
    SceneObject& target = engine_->createObject("Target");
    target.setActive(false);
    target.setTag(c.tag);
    target.setPosition({40, 0, 40});
    // The three part groups differ in size on purpose: 3, 1 and 2 boxes give different fragment
    // totals, so the total shows which groups were broken.
    SceneObject& shell = boxes("Shell", &target, 3);
    SceneObject& leg = boxes("Leg", &target, 1);
    SceneObject& gunner = boxes("Gunner", &target, 2);
    if (c.pooled) target.addComponent<platform::PooledObject>();
    auto& listener = target.addComponent<OnDeadCounter>();
    auto& dm = target.addComponent<DamageManager>();
    dm.HP = c.hp;
    dm.destroyReward = reward;
    dm.destroyObj = &shell;
    // The empty entry in the middle checks that a gap in the list is passed over and does not stop
    // the entries behind it.
    if (c.sniperParts) dm.destroySniper = {&leg, platform::ObjectRef(), &gunner};
    dm.parent = parents;
    dm.isjeep = c.isjeep;
    target.setActive(true);
    // The target may be destroyed during the frames below, after which the plain reference must
    // not be used. This one can still be asked whether the object is there.
    const platform::ObjectRef targetRef(&target);
    // Sets the shared count and remembers it in one go. Starting at 7 leaves room for the largest
    // drop in the table, 2, without reaching the floor at zero, which would hide part of the drop.
    const int aliveBefore = FindclosestEnemy::currentAliveEnemies = 7;
    // Rows without a reward compare with this text, so they prove that the popup was left alone
    // whatever it showed before.
    const std::string popupBefore = textAt("/Canvas/Hud/ScorePopup");
    frames(1); // its first start

    for (const Hit& hit : c.hits) {
        // The message carries its pack as a reflected value and is found by name, while the other
        // branch calls the overload for a bare amount directly. The two must stay separate here
        // because mission mode treats them differently.
        if (hit.byPack)
            target.sendMessage("ApplyDamage",
                               platform::FieldTraits<platform::DamagePack>::get({hit.amount, {}}));
        else
            dm.ApplyDamage(hit.amount);
    }
    // Hiding and showing happens within the same frame as the hits, so it catches what the target
    // resets when it is enabled again.
    if (c.reEnable) {
        target.setActive(false);
        target.setActive(true);
    }

    // No frame has run since the hits, so everything checked from here to the parents' active
    // state has to happen inside the hit itself, not in a later update.
    EXPECT_EQ(listener.heard, c.deaths);
    EXPECT_EQ(dm.HP, c.hpAfter);
    EXPECT_EQ(textAt("/Canvas/Hud/ScorePopup"), *c.popup ? std::string(c.popup) : popupBefore);
    EXPECT_EQ(gm.AchiveTarget, c.target);
    EXPECT_EQ(gm._scroeee, c.tmScore);
    EXPECT_EQ(gm.number, c.lmKills);
    EXPECT_EQ(gm.newnum, c.freeKills);
    // Written as before minus after, so a positive number means fewer living opponents.
    EXPECT_EQ(aliveBefore - FindclosestEnemy::currentAliveEnemies, c.aliveDrop);
    EXPECT_EQ(shatterer.requests(), c.shatterRequests);
    // What broke: the sniper's parts (the empty entry skipped), else its destroyObj, once however often
    // it was handed over.
    if (c.shatterRequests > 0) {
        EXPECT_EQ(rendererOn(shell), c.sniperParts);
        EXPECT_EQ(rendererOn(leg), !c.sniperParts);
        // A holder with a single mesh is cut into primitivePieces, one with several gives a
        // fragment for each mesh. The sniper's leg and gunner therefore make primitivePieces + 2,
        // and the shell with its three boxes makes 3.
        EXPECT_EQ(shatterer.fragments(), c.sniperParts ? shatterer.primitivePieces + 2 : 3);
    } else {
        EXPECT_TRUE(rendererOn(shell));
        EXPECT_EQ(shatterer.fragments(), 0);
    }
    // Only a parent that still exists has an active flag to read; whether it was destroyed is
    // checked after the next frame.
    for (const platform::ObjectRef& p : parents)
        if (p) {
            EXPECT_EQ(p->activeSelf(), !c.parentsHidden);
        }

    // Destruction takes effect at the end of a frame, so one has to pass before the references can
    // show it.
    frames(1);
    for (const platform::ObjectRef& p : parents)
        EXPECT_EQ(!p, c.parentsDestroyed);
    if (c.pooled) {
        // Handed to the pool: kept there when the scene pools, else gone like a plain object.
        platform::PooledObject* kept =
            targetRef ? targetRef->getComponent<platform::PooledObject>() : nullptr;
        if (platform::ObjectPool::current()) {
            // Must stop the test on failure, because the next check goes through this pointer.
            ASSERT_TRUE(kept);
            EXPECT_TRUE(kept->inPool());
        } else {
            EXPECT_FALSE(targetRef);
        }
        // A pooled target has had its outcome checked above, and the timed checks below only fit
        // objects that are destroyed.
        return;
    }
    EXPECT_EQ(!targetRef, c.removal == Removal::NextFrame);
    // The waits add up to 0.4, 0.6, 1.8 and 2.1 seconds. Each check lists which kinds of removal
    // must be over by then, so a target that goes too early fails as well as one that goes too
    // late.
    seconds(0.4);
    EXPECT_EQ(!targetRef, c.removal == Removal::NextFrame);
    seconds(0.2);
    EXPECT_EQ(!targetRef, c.removal == Removal::NextFrame || c.removal == Removal::HalfSecond);
    seconds(1.2);
    EXPECT_EQ(!targetRef, c.removal != Removal::Stays && c.removal != Removal::TwoSeconds);
    seconds(0.3);
    EXPECT_EQ(!targetRef, c.removal != Removal::Stays);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamageManagerDeath, ::testing::ValuesIn(deathCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DamageManagerHealth : public GameplayTest {};

TEST_F(DamageManagerHealth, StartsWithTheRobotDeathSoundAndAFullBarThatFollowsHits) {
    GameManager& gm = play(PlayMode::Story, 1);
    auto& deathSound = engine_->createObject("DeathSound").addComponent<platform::AudioSource>();
    // The controller needs its sound before the target's first frame, which is when the target
    // picks it up.
    gm.robotDeathSound = &deathSound;
    SceneObject& barHolder = engine_->createObject("Bar");
    auto& bar = barHolder.addComponent<platform::Image>();
    // Starts at a value other than full, so the reading of 1.0 after the first frame proves that
    // the target filled the bar.
    bar.setFillAmount(0.3f);
    SceneObject& target = engine_->createObject("Target");
    target.setTag("Enemy");
    auto& dm = target.addComponent<DamageManager>();
    // Set before the first frame, when the starting health is taken. The bar shows HP as a share
    // of it: 150 of 200 is 0.75, then 50 of 200 is 0.25.
    dm.HP = 200;
    dm.healthBar = &bar;
    dm.is_Robot = true;
    dm.deaths = "robot_death";
    frames(1);
    EXPECT_EQ(dm.deathSound.get(), &deathSound);
    EXPECT_EQ(dm.startHp(), 200);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);

    SceneObject& shooter = engine_->createObject("Shooter");
    target.sendMessage("ApplyDamage", platform::FieldTraits<platform::DamagePack>::get({50, &shooter}));
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.75f);
    EXPECT_EQ(dm.LatestHit.get(), &shooter);
    // The powers hit with an amount only: who hit last stays.
    dm.ApplyDamage(100);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
    EXPECT_EQ(dm.LatestHit.get(), &shooter);
    // The sound has no clip while the target lives; the name in deaths is put on it by the killing
    // hit.
    EXPECT_TRUE(deathSound.clip.empty());
    dm.ApplyDamage(50);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_EQ(deathSound.clip, "robot_death");
}

TEST_F(DamageManagerHealth, ADeathOutsideAPlaySceneSkipsTheLevelSteps) {
    startEngine();
    engine_->loadSceneNow("MainMenu");
    frames(1);
    // Without this the test could pass with a controller left around and show nothing about a
    // scene that lacks one.
    ASSERT_FALSE(GameManager::instance);
    SceneObject& prop = engine_->createObject("Prop");
    prop.setTag("cage");
    SceneObject& shell = engine_->createObject("Shell", &prop);
    shell.addComponent<platform::MeshRenderer>().mesh = "box";
    auto& dm = prop.addComponent<DamageManager>();
    dm.HP = 10;
    dm.destroyObj = &shell;
    // A robot would take its death sound from the controller, so this also covers the start
    // without one.
    dm.is_Robot = true;
    frames(1);
    dm.ApplyDamage(platform::DamagePack{10, {}});
    // No controller: the animals count as caged, so the cage revives.
    EXPECT_EQ(dm.HP, 20);
    frames(1);
    EXPECT_TRUE(shell.getComponent<platform::MeshRenderer>()->enabled()); // no shatterer either
}

TEST_F(DamageManagerHealth, ApplyDamageByNameTakesAPackOrAnAmount) {
    play(PlayMode::Mission, 1);
    SceneObject& target = engine_->createObject("Target");
    target.setTag("Enemy");
    auto& dm = target.addComponent<DamageManager>();
    dm.HP = 100;
    dm.destroyReward = 25;
    frames(1);
    // The kind of value decides how the call is read: a number is taken as the amount, a reflected
    // pack is unpacked. 100 - 30 leaves 70, and the pack's 20 leaves 50.
    dm.callOperation("ApplyDamage", {platform::Value(30)});
    EXPECT_EQ(dm.HP, 70);
    dm.callOperation("ApplyDamage", {platform::FieldTraits<platform::DamagePack>::get({20, {}})});
    EXPECT_EQ(dm.HP, 50);
    dm.callOperation("ApplyDamage", {platform::Value(std::string("lots"))}); // warned about, nothing taken
    EXPECT_EQ(dm.HP, 50);
    // A bare amount by name is a hit like a projectile's: it counts for the mission target.
    dm.callOperation("ApplyDamage", {platform::Value(50)});
    // The reward of 25 arrives here, although a direct call with a bare amount, as in the table's
    // power kill, leaves the target count at 0.
    EXPECT_EQ(GameManager::instance->AchiveTarget, 25);
}

// Opponents placed in the level die through the same death as spawned ones: the spawners' count of the
// living stays at 0 rather than going below it and letting them pass their cap.
TEST_F(DamageManagerHealth, APlacedOpponentsDeathNeverTakesTheLivingCountBelowZero) {
    play(PlayMode::Mission, 1);
    SceneObject& target = engine_->createObject("Placed");
    target.setTag("Enemy");
    auto& dm = target.addComponent<DamageManager>();
    frames(1);
    // Set after the first frame and right before the hit, so nothing that runs in a frame can
    // raise the count in between.
    FindclosestEnemy::currentAliveEnemies = 0;
    dm.ApplyDamage(platform::DamagePack{500, {}});
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 0);
}

} // namespace
