// Breaking objects into fragments: which fragments an object gives, how they fly and fade, and the
// requests that must change nothing.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shatter/MeshShatter.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace {

using platform::MeshRenderer;
using platform::MeshShatter;
using platform::SceneObject;

// Drives MeshShatter inside a started engine on an otherwise empty scene. Tests build objects out
// of renderers, hand them to Shatter, then look at two things: the component's own counters, and
// the scene roots named Fragment, whose first child carries the mesh and its look. Counters can be
// read straight after the call, while checks that an object is gone wait for a frame. Handles are
// taken before that frame, because raw pointers do not survive removal.
class MeshShatterTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The parts differ in where their look comes from: the lid points at material slot 0 and
        // adds a colour, the ball has a colour alone and the post a texture alone. The first test
        // relies on these differences and on the order lid, ball, post.
        testing_support::writeFile(content_.path() / "models" / "Crate.json", R"({"parts": [
            {"name": "lid", "mesh": "box", "position": [0, 1, 0], "scale": [2, 0.2, 2], "color": [1, 0.5, 1, 1],
             "material": 0},
            {"name": "ball", "mesh": "sphere", "position": [1, 0, 0], "color": [0, 1, 0, 1]},
            {"name": "post", "mesh": "cylinder", "position": [0, 0, 2], "texture": "stripes"}]})");
        start();
        engine().loadSceneNow("Empty");
        shatterer_ = &engine().createObject("Shatterer").addComponent<MeshShatter>();
    }

    // The holder has no renderer of its own, so count boxes should give count fragments. They
    // stand one unit apart along x, starting at the holder.
    SceneObject& boxes(const std::string& name, int count, glm::vec3 at = {0, 5, 0}) {
        SceneObject& holder = engine().createObject(name);
        holder.setPosition(at);
        for (int i = 0; i < count; ++i) {
            SceneObject& piece = engine().createObject("Box" + std::to_string(i), &holder);
            piece.setLocalPosition({static_cast<float>(i), 0, 0});
            piece.addComponent<MeshRenderer>().mesh = "box";
        }
        return holder;
    }
    // Fragments are separate roots, not children of what broke. Those marked destroyed but not yet
    // removed are skipped. Callers index the result, so they depend on roots() keeping the order
    // of creation.
    std::vector<SceneObject*> fragmentObjects() {
        std::vector<SceneObject*> out;
        for (SceneObject* root : engine().roots())
            if (root->name() == "Fragment" && !root->isDestroyed()) out.push_back(root);
        return out;
    }
    // Mesh, material and scale sit on the first child, while position, layer and body belong to
    // the fragment itself. Both pointers are followed unchecked, so pass only a real fragment.
    static MeshRenderer& shown(SceneObject& fragment) {
        return *fragment.child(0)->getComponent<MeshRenderer>();
    }

    // Owned by the scene: once its object is destroyed and a frame has run, this pointer must not
    // be followed.
    MeshShatter* shatterer_ = nullptr;
};

TEST_F(MeshShatterTest, ModelPartsAndPrimitivesBecomeFragmentsWhereTheyWereWithTheirLook) {
    SceneObject& crate = engine().createObject("Crate");
    crate.setPosition({10, 2, 0});
    crate.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    crate.setLocalScale(glm::vec3(2.0f));
    auto& model = crate.addComponent<MeshRenderer>();
    model.mesh = "Crate";
    model.materials = {platform::Material{"paint", {0.5f, 0.5f, 0.5f, 1}, "checker"}};
    SceneObject& hidden = engine().createObject("Hidden", &crate);
    hidden.addComponent<MeshRenderer>().mesh = "box";
    // An inactive object and, below, a switched-off renderer on an active one are separate ways of
    // being unseen, so each gets its own case.
    hidden.setActive(false);
    SceneObject& off = engine().createObject("Off", &crate);
    off.addComponent<MeshRenderer>().setEnabled(false);
    SceneObject& lamp = engine().createObject("Lamp", &crate);
    lamp.setLocalPosition({0, 3, 0});
    lamp.addComponent<MeshRenderer>().mesh = "sphere";
    frames(1);

    MeshShatter::current()->Shatter(&crate);

    EXPECT_EQ(shatterer_->requests(), 1);
    ASSERT_EQ(shatterer_->fragments(),
              4); // three parts and the lamp; hidden and switched-off renderers give none
    // The sources stop drawing, otherwise the whole crate would show among its own fragments.
    EXPECT_FALSE(model.enabled());
    EXPECT_FALSE(lamp.getComponent<MeshRenderer>()->enabled());
    // Positions and scales are world values. For the lid, height is 2 + 1 * 2 = 4, width 2 * 2 =
    // 4, and green the paint's 0.5 times the part's 0.5 = 0.25.
    struct Expected {
        const char* mesh;
        glm::vec3 position;
        glm::vec3 scale;
        platform::Color color;
        const char* texture;
    };
    // The crate turned a quarter about y and doubled: local +x goes to world -z, local +z to world +x.
    const Expected expected[] = {
        {"box", {10, 4, 0}, {4, 0.4f, 4}, {0.5f, 0.25f, 0.5f, 1}, "checker"}, // a slot part takes the paint
        {"sphere", {10, 2, -2}, {2, 2, 2}, {0, 1, 0, 1}, ""}, // a part of its own look keeps it
        {"cylinder", {14, 2, 0}, {2, 2, 2}, {1, 1, 1, 1}, "stripes"},
    };
    std::vector<SceneObject*> made = fragmentObjects();
    ASSERT_EQ(made.size(), 4u);
    // The model's parts come first, in file order; the lamp, from a child object, follows at index
    // 3.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].mesh);
        MeshRenderer& r = shown(*made[i]);
        EXPECT_EQ(r.mesh, expected[i].mesh);
        EXPECT_NEAR(glm::distance(made[i]->position(), expected[i].position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(made[i]->child(0)->localScale(), expected[i].scale), 0.0f, 1e-4f);
        EXPECT_NEAR(r.material().color.r, expected[i].color.r, 1e-5f);
        EXPECT_NEAR(r.material().color.g, expected[i].color.g, 1e-5f);
        EXPECT_EQ(r.material().texture, expected[i].texture);
        EXPECT_EQ(made[i]->layer(), MeshShatter::fragmentLayer);
        ASSERT_TRUE(made[i]->getComponent<platform::RigidBody>());
    }
    // The lamp is a plain primitive: it wears its own (white) material, not the crate's.
    EXPECT_EQ(shown(*made[3]).mesh, "sphere");
    // Local height 3 doubled by the crate, plus the crate's own 2, gives 8; a turn about y leaves
    // a point on that axis where it is.
    EXPECT_NEAR(glm::distance(made[3]->position(), glm::vec3(10, 8, 0)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shown(*made[3]).material().color.g, 1.0f);
}

TEST_F(MeshShatterTest, OnePrimitiveAloneBreaksIntoSmallerPiecesOfItself) {
    // 4 and 8 lie within the limits, 1 is raised to 2 and 30 lowered to 8, one piece for each
    // corner of a box.
    for (int pieces : {4, 8, 1, 30}) {
        SCOPED_TRACE(pieces);
        shatterer_->primitivePieces = pieces;
        SceneObject& rock = engine().createObject("Rock");
        rock.setPosition({0, 3, 0});
        rock.setLocalScale({2, 4, 2});
        rock.addComponent<MeshRenderer>().mesh = "box";
        // No frame runs between rounds, so fragments pile up, 4 + 8 + 2 + 8 = 22 by the end, and
        // only the difference tells what this round made.
        const int before = shatterer_->fragments();
        shatterer_->Shatter(&rock);
        const int made = std::clamp(pieces, 2, 8);
        ASSERT_EQ(shatterer_->fragments() - before, made);
        std::vector<SceneObject*> all = fragmentObjects();
        // The newest fragments are at the end of the list, so this walks just the ones from this
        // round.
        for (std::size_t i = all.size() - static_cast<std::size_t>(made); i < all.size(); ++i) {
            EXPECT_NEAR(glm::distance(all[i]->child(0)->localScale(), glm::vec3(1, 2, 1)), 0.0f, 1e-4f);
            // Each piece sits in a corner of the rock, inside it.
            const glm::vec3 offset = all[i]->position() - rock.position();
            // A piece 1 wide centred 0.5 from the middle ends at 1, flush with the side of a rock
            // 2 wide; in height, 1 + 1 meets the half height of 2.
            EXPECT_FLOAT_EQ(std::abs(offset.x), 0.5f);
            EXPECT_FLOAT_EQ(std::abs(offset.y), 1.0f);
        }
    }
}

TEST_F(MeshShatterTest, RepeatedEmptyAndGoneObjectsChangeNothing) {
    SceneObject& cage = boxes("Cage", 3);
    shatterer_->Shatter(&cage);
    shatterer_->Shatter(&cage); // twice in one death
    EXPECT_EQ(shatterer_->fragments(), 3);

    shatterer_->Shatter(platform::ObjectRef());
    SceneObject& leaving = boxes("Leaving", 2);
    engine().destroy(leaving);
    shatterer_->Shatter(&leaving); // queued for removal this frame
    SceneObject& gone = boxes("Gone", 2);
    // The handle is taken while the object still exists; after the frame it reads as empty, where
    // a raw pointer would dangle.
    const platform::ObjectRef goneRef(&gone);
    engine().destroy(gone);
    frames(1);
    shatterer_->Shatter(goneRef);

    // The calls that gave nothing are counted as requests too: two for the cage, then one each for
    // the empty handle, the leaving object and the gone one.
    EXPECT_EQ(shatterer_->requests(), 5);
    EXPECT_EQ(shatterer_->fragments(), 3);
}

TEST_F(MeshShatterTest, TheCapMakesRoomFromTheOldestAndTrimsAnOversizedRequest) {
    shatterer_->maxFragments = 10;
    SceneObject& first = boxes("First", 8);
    shatterer_->Shatter(&first);
    const std::vector<SceneObject*> firstMade = fragmentObjects();
    // Handles show later which fragments were removed; the raw pointers could not be tested for
    // that.
    std::vector<platform::ObjectRef> firstRefs(firstMade.begin(), firstMade.end());
    frames(1);
    SceneObject& second = boxes("Second", 6);
    shatterer_->Shatter(&second);
    // 8 + 6 = 14 is 4 over the cap of 10, so 4 of the first 8 have to go and 4 stay.
    EXPECT_EQ(shatterer_->fragments(), 10);
    frames(1);
    int firstLeft = 0;
    for (const platform::ObjectRef& r : firstRefs)
        firstLeft += r ? 1 : 0;
    EXPECT_EQ(firstLeft, 4);
    EXPECT_FALSE(firstRefs.front()); // the oldest went first
    EXPECT_TRUE(firstRefs.back());

    SceneObject& huge = boxes("Huge", 25);
    shatterer_->Shatter(&huge);
    EXPECT_EQ(shatterer_->fragments(), 10);
    frames(1);
    // Counting the roots checks that the counter agrees with what is really in the scene.
    EXPECT_EQ(fragmentObjects().size(), 10u);
}

TEST_F(MeshShatterTest, FragmentsFlyApartShrinkAndFadeThenGo) {
    shatterer_->fragmentLife = 2.0f;
    SceneObject& wall = boxes("Wall", 4, {0, 10, 0});
    // The boxes stand at x offsets 0, 1, 2 and 3, so their middle is at 1.5.
    const glm::vec3 centre = wall.position() + glm::vec3(1.5f, 0, 0);
    shatterer_->Shatter(&wall);
    std::vector<SceneObject*> made = fragmentObjects();
    std::vector<platform::ObjectRef> refs(made.begin(), made.end());
    std::vector<float> startDistance;
    for (SceneObject* f : made)
        startDistance.push_back(glm::distance(f->position(), centre));

    frames(30); // half a second
    for (std::size_t i = 0; i < refs.size(); ++i) {
        ASSERT_TRUE(refs[i]);
        // Each fragment is measured against its own start, since the outer boxes begin 1.5 from
        // the centre and the inner ones 0.5.
        EXPECT_GT(glm::distance(refs[i]->position(), centre), startDistance[i] + 0.5f);
        EXPECT_FLOAT_EQ(shown(*refs[i].get()).material().color.a, 1.0f); // not fading yet
    }
    frames(60); // 1.5 s: in the last 40 % of their life
    for (const platform::ObjectRef& r : refs) {
        ASSERT_TRUE(r);
        EXPECT_LT(shown(*r.get()).material().color.a, 0.9f);
        EXPECT_LT(r->child(0)->localScale().x, 0.9f);
    }
    // 30 + 60 + 32 = 122 frames, just over the 2 seconds of life at 60 frames a second.
    frames(32);
    EXPECT_EQ(shatterer_->fragments(), 0);
    for (const platform::ObjectRef& r : refs)
        EXPECT_FALSE(r);
}

TEST_F(MeshShatterTest, TheSceneHasItsShattererUntilItGoesAndItsFragmentsWithIt) {
    EXPECT_EQ(MeshShatter::current(), shatterer_);
    SceneObject& wall = boxes("Wall", 2);
    shatterer_->Shatter(&wall);
    const platform::ObjectRef fragment(fragmentObjects().front());
    // Destruction takes effect with the next frame, which is why the checks come after one.
    engine().destroy(shatterer_->object());
    frames(1);
    EXPECT_EQ(MeshShatter::current(), nullptr);
    EXPECT_FALSE(fragment);
}

} // namespace
