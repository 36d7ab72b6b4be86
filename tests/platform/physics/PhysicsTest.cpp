// The step cap, contacts and zones dispatched after the step, hinge joints removed mid-run, the
// point query, the edge collider's points and bodies whose inertia float sums would lose and
// the cap on touching pairs.
#include "EngineFixture.h"

#include <functional>

#include "platform/physics/Box2dAccess.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace qf::test {
namespace {

using ::testing::ElementsAre;

// A ball dropped through a zone onto a floor.
constexpr const char* kDrop = R"({"objects": [
  {"name": "Ball", "position": [0, 2], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}],
   "behaviours": [{"type": "Recorder"}]},
  {"name": "Zone", "position": [0, 0.5], "components": [{"type": "BoxCollider", "size": [4, 0.5], "isTrigger": true}],
   "behaviours": [{"type": "Recorder"}]},
  {"name": "Floor", "position": [0, -1], "components": [{"type": "BoxCollider", "size": [10, 1]}],
   "behaviours": [{"type": "Recorder"}]}]})";

TEST_F(EngineTest, ZoneEnterOnceThenStayOncePerStepWhileInside) {
    load("Drop", kDrop);
    frames(120);
    const auto enters = logOf("Zone.zoneEnter");
    EXPECT_THAT(enters, ElementsAre("Zone.zoneEnter:Ball"));
    EXPECT_THAT(logOf("Ball.zoneEnter"), ElementsAre("Ball.zoneEnter:Zone"));
    // Stays: one per step from the step after the entry until the ball has left (ball ~0.5 units
    // tall passes a 0.5 zone at several units per second: a handful of steps, never two per step).
    const auto stays = logOf("Zone.zoneStay");
    EXPECT_GE(stays.size(), 2u);
    EXPECT_LE(stays.size(), 12u);
    size_t stayIndex = 0, enterIndex = 0;
    for (size_t i = 0; i < log().size(); ++i) {
        if (log()[i] == "Zone.zoneEnter:Ball") enterIndex = i;
        if (log()[i] == "Zone.zoneStay:Ball" && !stayIndex) stayIndex = i;
    }
    EXPECT_LT(enterIndex, stayIndex);
    // Each frame holds one physics step, so no two stays come without a frame between them.
    std::string previous;
    for (auto& l : log()) {
        if (l == "Zone.zoneStay:Ball") {
            EXPECT_NE(previous, l);
        }
        if (l.find(".frame") == std::string::npos || l.rfind("Zone", 0) == 0) previous = l;
    }
}

TEST_F(EngineTest, ContactBeginsOnceAndEndsWhenTheBodiesPart) {
    load("Drop", kDrop);
    frames(120);
    EXPECT_THAT(logOf("Floor.contact"), ElementsAre("Floor.contactBegin:Ball"));
    EXPECT_THAT(logOf("Ball.contact"), ElementsAre("Ball.contactBegin:Floor"));
    // Lift the ball away: the contact ends, on both sides.
    engine().find("Ball")->get<RigidBody>()->setPosition({0, 5});
    frames(2);
    EXPECT_THAT(logOf("Floor.contact"), ElementsAre("Floor.contactBegin:Ball", "Floor.contactEnd:Ball"));
    EXPECT_THAT(logOf("Ball.contact"), ElementsAre("Ball.contactBegin:Floor", "Ball.contactEnd:Floor"));
}

TEST_F(EngineTest, InactiveObjectHasNoBodyInTheWorld) {
    load("Drop", kDrop);
    engine().find("Floor")->setActive(false);
    frames(90);
    EXPECT_LT(engine().find("Ball")->position().y, -2);
    EXPECT_TRUE(logOf("Floor.contact").empty());
}

TEST_F(EngineTest, ALongFrameRunsAtMostEightStepsAndDropsTheRest) {
    load("Fall", R"({"objects": [{"name": "Ball", "components": [{"type": "RigidBody"}, {"type": "CircleCollider"}]}]})");
    RigidBody* ball = engine().find("Ball")->get<RigidBody>();
    engine().physics().advance(1.0f);  // sixty steps due
    EXPECT_EQ(engine().physics().stepsLastFrame(), 8);
    EXPECT_NEAR(ball->velocity().y, -9.81f * 8 * kFixedFrame, 1e-3);
    // The time beyond the cap is gone: the next frame is not spent catching up.
    engine().physics().advance(kFixedFrame);
    EXPECT_EQ(engine().physics().stepsLastFrame(), 1);
}

TEST_F(EngineTest, HingeJointRemovedMidRunLetsTheBodyFall) {
    load("Rope", R"({"objects": [
      {"name": "Anchor", "position": [0, 3], "components": [{"type": "RigidBody", "bodyType": "static"}]},
      {"name": "Weight", "position": [0, 2], "components": [
        {"type": "RigidBody", "mass": 2}, {"type": "CircleCollider", "radius": 0.2},
        {"type": "HingeJoint", "connectedBody": "Anchor", "anchor": [0, 1]}]}]})");
    frames(60);
    SceneObject* w = engine().find("Weight");
    EXPECT_NEAR(w->position().y, 2, 0.05);
    HingeJoint* hinge = w->get<HingeJoint>();
    ASSERT_TRUE(hinge->connected());
    w->remove(*hinge);
    EXPECT_EQ(w->get<HingeJoint>(), nullptr);
    EXPECT_EQ(box2dWorld(engine().physics()).GetJointCount(), 0);
    frames(60);
    EXPECT_LT(w->position().y, 0);
}

TEST_F(EngineTest, PointQueryPrefersTheNearestSolidObject) {
    load("Pick", R"({"objects": [
      {"name": "Back", "z": 1, "components": [{"type": "BoxCollider", "size": [2, 2]}]},
      {"name": "Front", "z": -1, "components": [{"type": "CircleCollider", "radius": 0.5}]},
      {"name": "Zone", "position": [3, 0], "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}]},
      {"name": "Star", "position": [0.8, -0.8], "z": -2, "components": [{"type": "CircleCollider", "radius": 0.3, "isTrigger": true}]}]})");
    auto at = [&](Vec2 p) {
        Collider* c = engine().physics().colliderAt(p);
        return c ? c->object().name() : std::string("none");
    };
    EXPECT_EQ(at({0, 0}), "Front");
    EXPECT_EQ(at({0.8f, 0.8f}), "Back");
    EXPECT_EQ(at({3, 0}), "Zone");
    EXPECT_EQ(at({0.8f, -0.8f}), "Back");  // a zone in front takes no press from a piece
    EXPECT_EQ(at({0.8f, -1.05f}), "Star");  // where nothing solid is, it does
    EXPECT_EQ(at({6, 6}), "none");
    engine().find("Front")->setActive(false);
    EXPECT_EQ(at({0, 0}), "Back");
}

TEST_F(EngineTest, EdgeColliderDropsRepeatedPointsAndNeedsTwoDistinctOnes) {
    load("Edge", R"({"objects": [{"name": "Blade", "components": [{"type": "RigidBody", "bodyType": "kinematic"},
                                                              {"type": "EdgeCollider", "isTrigger": true}]}]})");
    auto* edge = engine().find("Blade")->get<EdgeCollider>();
    const std::vector<Vec2> same = {{1, 1}, {1, 1}, {1.0001f, 1}};
    edge->setPoints(same);
    EXPECT_EQ(edge->points(), same);
    EXPECT_EQ(edge->segmentCount(), 0u);
    std::vector<Vec2> path = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}};
    edge->setPoints(path);
    EXPECT_EQ(edge->points().size(), 5u);
    EXPECT_EQ(edge->segmentCount(), 2u);
    // Growing the path only adds the new segment.
    path.push_back({2, 1});
    edge->setPoints(path);
    EXPECT_EQ(edge->segmentCount(), 3u);
    edge->setPoints({});
    EXPECT_EQ(edge->segmentCount(), 0u);
    frames(2);
}

TEST_F(EngineTest, ANewEdgeOverBodiesAtRestStillEntersThem) {
    // Both bodies sleep after a few seconds at rest; the edge drawn across the box then must still
    // report its entry, whatever body the edge is on (a static one is never awake itself).
    for (const char* body : {R"({"type": "RigidBody", "bodyType": "kinematic"},)", R"({"type": "RigidBody", "bodyType": "static"},)", ""}) {
        log().clear();
        load("Rest", std::string(R"({"objects": [
          {"name": "Blade", "components": [)") + body + R"({"type": "EdgeCollider", "isTrigger": true}],
           "behaviours": [{"type": "Recorder"}]},
          {"name": "Box", "position": [0, 0.5], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.4, 0.4]}]},
          {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 0.6]}]}]})");
        frames(240);
        ASSERT_FALSE(engine().find("Box")->get<RigidBody>()->box2dBody()->IsAwake());
        engine().find("Blade")->get<EdgeCollider>()->setPoints({{-1, 0.5f}, {1, 0.5f}});
        frames(2);
        EXPECT_THAT(logOf("Blade.zoneEnter"), ElementsAre("Blade.zoneEnter:Box")) << body;
    }
}

TEST_F(EngineTest, AnEdgeSwitchedOffLeavesItsZoneAndEntersAgainWhenBackOn) {
    load("Toggle", R"({"objects": [
      {"name": "Blade", "components": [{"type": "RigidBody", "bodyType": "static"}, {"type": "EdgeCollider", "isTrigger": true}],
       "behaviours": [{"type": "Recorder"}]},
      {"name": "Box", "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "BoxCollider", "size": [0.4, 0.4]}]}]})");
    auto* edge = engine().find("Blade")->get<EdgeCollider>();
    edge->setPoints({{-1, 0}, {1, 0}, {1, 1}});
    frames(3);
    ASSERT_THAT(logOf("Blade.zoneEnter"), ElementsAre("Blade.zoneEnter:Box"));
    edge->setEnabled(false);
    // Points given while off are taken when it is back.
    edge->setPoints({{-1, 0}, {1, 0}, {1, 1}, {2, 1}});
    log().clear();
    frames(3);
    EXPECT_TRUE(logOf("Blade.zone").empty());  // neither stays nor enters while off
    edge->setEnabled(true);
    EXPECT_EQ(edge->segmentCount(), 3u);
    frames(1);
    EXPECT_THAT(logOf("Blade.zoneEnter"), ElementsAre("Blade.zoneEnter:Box"));
    frames(1);
    EXPECT_THAT(logOf("Blade.zoneStay"), ElementsAre("Blade.zoneStay:Box"));
    // A box that moved in while it was off is found too.
    log().clear();
    edge->setEnabled(false);
    frames(1);
    engine().find("Box")->get<RigidBody>()->setPosition({1.9f, 1});
    frames(1);
    edge->setEnabled(true);
    frames(1);
    EXPECT_THAT(logOf("Blade.zoneEnter"), ElementsAre("Blade.zoneEnter:Box"));
}

TEST_F(EngineTest, ImpulseChangesVelocityByImpulseOverMass) {
    load("Push", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody", "mass": 4, "gravityScale": 0},
                                                              {"type": "CircleCollider", "radius": 0.5}]}]})");
    RigidBody* rb = engine().find("B")->get<RigidBody>();
    EXPECT_FLOAT_EQ(rb->currentMass(), 4);
    rb->addImpulse({8, 0});
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5);
    rb->setMass(8);
    rb->setVelocity({});
    rb->addImpulse({8, 0});
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
}

// Shapes tiny beside their distance from the body's origin: Box2D's float sums would leave no
// inertia about the centre of mass and abort. Each such body keeps its mass and stops turning.
struct LostInertia {
    const char* name;
    const char* scene;
    std::function<void(Engine&)> change;  // after loading, before the frames
    friend void PrintTo(const LostInertia& c, std::ostream* os) { *os << c.name; }
};

class InertiaCases : public EngineTest, public ::testing::WithParamInterface<LostInertia> {};

constexpr const char* kFarDot = R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}],
  "children": [{"name": "Dot", "position": [99, 0], "components": [{"type": "CircleCollider", "radius": 0.001}]}]}]})";

TEST_P(InertiaCases, TheBodyStopsTurningInsteadOfAborting) {
    load("Far", GetParam().scene);
    if (GetParam().change) GetParam().change(engine());
    frames(10);
    b2Body* body = engine().find("B")->get<RigidBody>()->box2dBody();
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_GT(body->GetMass(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InertiaCases,
    ::testing::Values(
        LostInertia{"FromDensity", kFarDot, {}},
        LostInertia{"GivenMass", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody", "mass": 5}],
          "children": [{"name": "Dot", "position": [99, 0], "components": [{"type": "CircleCollider", "radius": 0.001}]}]}]})", {}},
        LostInertia{"MadeDynamic", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody", "bodyType": "kinematic"}],
          "children": [{"name": "Dot", "position": [99, 0], "components": [{"type": "CircleCollider", "radius": 0.001}]}]}]})",
                    [](Engine& e) { e.find("B")->get<RigidBody>()->setBodyType(BodyType::Dynamic); }},
        // The ball at the origin carries the inertia; without it, the far dot is all there is.
        LostInertia{"BallRemoved", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 1}],
          "children": [{"name": "Dot", "position": [99, 0], "components": [{"type": "CircleCollider", "radius": 0.001}]}]}]})",
                    [](Engine& e) {
                        ASSERT_FALSE(e.find("B")->get<RigidBody>()->box2dBody()->IsFixedRotation());
                        e.find("B")->get<CircleCollider>()->setEnabled(false);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ABodyWithItsShapesNearItStillTurns) {
    load("Near", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}],
      "children": [{"name": "Dot", "position": [2, 0], "components": [{"type": "CircleCollider", "radius": 0.1}]}]}]})");
    frames(10);
    EXPECT_FALSE(engine().find("B")->get<RigidBody>()->box2dBody()->IsFixedRotation());
}

TEST_F(EngineTest, BodiesPiledIntoOneSpotMakeAtMostTenThousandPairs) {
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 160; ++i)
        scene += std::string(i ? "," : "") + R"({"name": "B", "components": [{"type": "RigidBody"}, {"type": "CircleCollider"}]})";
    load("Pile", scene + "]}");
    frames(2);
    EXPECT_EQ(box2dWorld(engine().physics()).GetContactCount(), 10000);
}

}  // namespace
}  // namespace qf::test
