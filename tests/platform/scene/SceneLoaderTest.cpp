// Scene files: fields set from their tables, references resolved, and every error naming the
// file, the object and the field.
#include "EngineFixture.h"

#include "platform/physics/Colliders.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLoader.h"

namespace qf::test {
namespace {

// Small templates and scenes are written as JSON into the fixture's assets, loaded through the
// engine, and judged by the live objects, the error text or the state dump. Scenes meant to load
// go through load(), and a template has to be written before the scene that copies it. Scenes
// meant to fail go to loadSceneNow, whose result tests true and holds the message when the load
// failed. Those failures are rows of one table run by a shared body, which first puts a good scene
// in play so that its survival can be checked.
TEST_F(EngineTest, LoaderSetsFieldsAndResolvesReferences) {
    // The connectedBody given here is replaced by the copy: L1 names Anchor for the same
    // HingeJoint, and Anchor is what the check below expects.
    writeAsset("templates/Link.json", R"({"name": "Link", "tag": "Cuerda",
        "components": [{"type": "RigidBody", "mass": 0.5}, {"type": "HingeJoint", "connectedBody": "."}]})");
    // L1 repeats HingeJoint, which the template already has, and adds CircleCollider, which it
    // lacks, so one object covers both a changed component and a new one.
    load("One", R"({"objects": [
      {"name": "Anchor", "components": [{"type": "RigidBody", "bodyType": "static"}]},
      {"template": "Link", "name": "L1", "position": [0, -1],
       "components": [{"type": "HingeJoint", "connectedBody": "Anchor"}, {"type": "CircleCollider", "radius": 0.2,
                       "material": {"friction": 0.1, "bounce": 0.9}, "enabled": false}]}]})");
    SceneObject* l1 = engine().find("L1");
    ASSERT_NE(l1, nullptr);
    // The tag and the mass of 0.5 are written only in the template, so finding them on L1 shows
    // that a copy keeps whatever its scene entry leaves unsaid.
    EXPECT_EQ(l1->tag(), "Cuerda");
    EXPECT_FLOAT_EQ(l1->get<RigidBody>()->mass, 0.5f);
    EXPECT_EQ(l1->get<HingeJoint>()->connectedBody.get(), engine().find("Anchor"));
    auto* circle = l1->get<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->enabled());
    EXPECT_FLOAT_EQ(circle->material.bounce, 0.9f);
    // The scene has no key for this flag; it is expected to be true because a material was given
    // at all.
    EXPECT_TRUE(circle->material.set);
    // The joint must be connected even though the object's only collider is disabled.
    EXPECT_TRUE(l1->get<HingeJoint>()->connected());
}

// Children of a copy are matched to the template's by name and not by place, at each depth. The
// scene lists End before Piece, yet Piece must stay child 0 and End child 1, as in the template,
// with the unmatched Extra after them.
TEST_F(EngineTest, ACopyOfATemplateChangesTheChildrenItNamesAndAddsTheOthers) {
    writeAsset("templates/Rail.json", R"({"name": "Rail", "children": [
        {"name": "Piece", "components": [{"type": "CircleCollider", "radius": 0.5}],
         "children": [{"name": "Knob", "position": [0, 1]}]},
        {"name": "End", "position": [2, 0]}]})");
    load("One", R"({"objects": [
      {"template": "Rail", "name": "Long", "children": [
        {"name": "End", "position": [6, 0]},
        {"name": "Piece", "components": [{"type": "CircleCollider", "radius": 0.2}],
         "children": [{"name": "Knob", "tag": "Cuerda"}],
         "behaviours": [{"type": "Recorder", "label": "piece"}]},
        {"name": "Extra"}]}]})");
    SceneObject* rail = engine().find("Long");
    ASSERT_NE(rail, nullptr);
    // Two children from the template plus Extra make 3; if End and Piece were appended instead of
    // merged there would be 5. The count is asserted because the lines below index up to child 2.
    ASSERT_EQ(rail->childCount(), 3u);
    EXPECT_EQ(rail->child(1)->position(), (Vec2{6, 0}));
    // The scene's radius of 0.2 wins over the template's 0.5 on the component both of them
    // describe.
    EXPECT_FLOAT_EQ(rail->child(0)->get<CircleCollider>()->radius, 0.2f);
    // Knob is named again in the copy, so one child here means that merging also works a level
    // below the copy's own children.
    EXPECT_EQ(rail->child(0)->childCount(), 1u);
    EXPECT_EQ(rail->child(0)->child(0)->tag(), "Cuerda");
    // The copy gives Knob only a tag, so the position must still be the template's [0, 1].
    EXPECT_EQ(rail->child(0)->child(0)->local().position, (Vec2{0, 1}));
    EXPECT_NE(rail->child(0)->get<Recorder>(), nullptr);
    EXPECT_EQ(rail->child(2)->name(), "Extra");
}

// The brackets balance, 5000 opened and 5000 closed, so the depth is the only thing to object to.
// The string lives at namespace scope because the table keeps just its c_str() pointer, which has
// to stay valid until the tests run.
const std::string kDeepNesting = "{\"objects\": " + std::string(5000, '[') + std::string(5000, ']') + "}";

// Five columns of 401 objects each: the fifth one passes 2000.
std::string manyObjects() {
    // The # marks where the column's number goes, and it must appear once only, since a single
    // replacement is made for each column.
    std::string column = R"({"name": "Column#", "children": [)";
    // The comma goes before each object but the first, as JSON allows none after the last.
    for (int i = 0; i < 400; ++i) column += std::string(i ? "," : "") + R"({"name": "B"})";
    column += "]}";
    std::string scene = R"({"objects": [)";
    // A column counts 401 with its parent, so Column0 to Column3 add up to 1604 and Column4 would
    // bring the total to 2005. The numbered names let the table check that the message points at
    // the column where the limit of 2000 is crossed.
    for (int c = 0; c < 5; ++c) {
        std::string named = column;
        named.replace(named.find('#'), 1, std::to_string(c));
        scene += (c ? "," : "") + named;
    }
    return scene + "]}";
}
const std::string kManyObjects = manyObjects();

// One row of the error table. It holds plain pointers and copies nothing, so any text that is not
// a literal must outlive the tests.
struct BadScene {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* scene;
    const char* expected;  // part of the message
};

// EngineTest is not parameterised itself, so the row comes from a second base; each row then runs
// on a fresh fixture.
class LoaderErrors : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(LoaderErrors, NameFileObjectAndField) {
    // These three are written for every row although few use them: Self copies itself, while Ping
    // and Pong copy each other, which gives a cycle of one step and one of two.
    writeAsset("templates/Self.json", R"({"template": "Self"})");
    writeAsset("templates/Ping.json", R"({"template": "Pong"})");
    writeAsset("templates/Pong.json", R"({"template": "Ping"})");
    writeAsset("scenes/Bad.json", GetParam().scene);
    // A row puts Recorder among the components. The type has to be known for the loader to say
    // where it belongs instead of calling it unknown, as it does with Rocket.
    engine().types().add<Recorder>("Recorder");
    // Has to be in play before the bad scene is tried, or the last two checks would have nothing
    // to find.
    load("Good", R"({"objects": [{"name": "Kept"}]})");
    auto err = engine().loadSceneNow("Bad");
    ASSERT_TRUE(err);
    EXPECT_THAT(*err, ::testing::HasSubstr(GetParam().expected)) << *err;
    // A scene that does not load leaves the current one running.
    EXPECT_EQ(engine().sceneName(), "Good");
    // The object is looked for as well as the scene's name, since the name alone could remain
    // after the objects were gone.
    EXPECT_NE(engine().find("Kept"), nullptr);
}

// Several rows turn on arithmetic. 1e39 fits a double but not a float, so it reaches the range
// check and is printed back, while 1e400 is too large even for a double and gets a message without
// an object. ChildColliderFar reaches 3000 + 0.5 = 3000.5 units from the body on its parent.
// ScaledBeyondReach has a half side of 0.5 times a scale of 1000, which is 500. A row that moves a
// bound in the loader must change its expected text too.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderErrors,
    ::testing::Values(
        BadScene{"NotJson", "{", "scenes/Bad.json: not valid JSON"},
        BadScene{"NoObjects", R"({"things": []})", "scenes/Bad.json: expected {\"objects\""},
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Rocket"}]}]})",
                 "scenes/Bad.json: A: unknown type 'Rocket'"},
        BadScene{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "mas": 1}]}]})",
                 "scenes/Bad.json: A: RigidBody: unknown field 'mas'"},
        BadScene{"WrongValueType",
                 R"({"objects": [{"name": "P", "children": [{"name": "A", "components": [{"type": "RigidBody", "mass": "heavy"}]}]}]})",
                 "scenes/Bad.json: P/A: RigidBody.mass: expected a number"},
        BadScene{"BadEnum", R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "bodyType": "floaty"}]}]})",
                 "RigidBody.bodyType: expected one of dynamic, kinematic, static"},
        BadScene{"DanglingReference",
                 R"({"objects": [{"name": "A", "components": [{"type": "RigidBody"}, {"type": "HingeJoint", "connectedBody": "Nowhere/Else"}]}]})",
                 "scenes/Bad.json: A: HingeJoint.connectedBody: no object at 'Nowhere/Else'"},
        BadScene{"BehaviourInComponents", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})",
                 "'Recorder' belongs in \"behaviours\""},
        BadScene{"MissingTemplate", R"({"objects": [{"template": "Ghost", "name": "G"}]})", "templates/Ghost.json: no such template"},
        BadScene{"SelfTemplate", R"({"objects": [{"template": "Self", "name": "S"}]})", "template cycle: Self -> Self"},
        BadScene{"TemplatePathEscape", R"({"objects": [{"template": "../scenes/Good", "name": "S"}]})", "not a plain identifier"},
        BadScene{"UnknownKey", R"({"objects": [{"name": "A", "colour": 1}]})", "scenes/Bad.json: A: unknown key 'colour'"},
        BadScene{"NamelessObject", R"({"objects": [{"position": [0, 0]}]})", "an object needs a \"name\""},
        // Numbers the physics engine would abort on, refused with the file, the object and the field.
        BadScene{"PositionBeyondFloat", R"({"objects": [{"name": "B", "position": [1e39, 0], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 1}]}]})",
                 "scenes/Bad.json: B: position: expected [x, y] within 1e6 of 0, got [1e+39,0]"},
        BadScene{"PositionFar", R"({"objects": [{"name": "B", "position": [0, -2e6]}]})", "B: position: expected [x, y] within 1e6"},
        BadScene{"RotationBeyondFloat", R"({"objects": [{"name": "B", "rotation": -1e39, "components": [{"type": "RigidBody"}]}]})",
                 "scenes/Bad.json: B: rotation: expected degrees within 1e6 of 0, got -1e+39"},
        BadScene{"NumberTooLarge", R"({"objects": [{"name": "B", "position": [1e400, 0]}]})", "scenes/Bad.json: number too large: 1e400"},
        BadScene{"NestingTooDeep", kDeepNesting.c_str(), "scenes/Bad.json: nested too deep"},
        BadScene{"ZeroScale", R"({"objects": [{"name": "B", "scale": [0, 1], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 1]}]}]})",
                 "scenes/Bad.json: B: scale: expected [x, y] above 0 and up to 1e6, got [0,1]"},
        BadScene{"HugeScale", R"({"objects": [{"name": "B", "scale": [1e38, 1]}]})", "B: scale: expected [x, y] above 0 and up to 1e6"},
        BadScene{"NegativeRadius", R"({"objects": [{"name": "B", "components": [{"type": "CircleCollider", "radius": -1}]}]})",
                 "scenes/Bad.json: B: CircleCollider.radius: expected a number above 0 and up to 100, got -1"},
        BadScene{"RadiusBeyondFloat", R"({"objects": [{"name": "B", "components": [{"type": "CircleCollider", "radius": 1e39}]}]})",
                 "B: CircleCollider.radius: expected a number above 0 and up to 100, got 1e+39"},
        BadScene{"ZeroBox", R"({"objects": [{"name": "B", "components": [{"type": "BoxCollider", "size": [0, 1]}]}]})",
                 "scenes/Bad.json: B: BoxCollider.size: expected [x, y] above 0 and up to 100, got [0,1]"},
        BadScene{"NegativeMass", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody", "mass": -2}]}]})",
                 "scenes/Bad.json: B: RigidBody.mass: expected a number above 0 and up to 1e6, got -2"},
        BadScene{"NegativeDensity", R"({"objects": [{"name": "B", "components": [{"type": "BoxCollider", "size": [1, 1], "density": -1}]}]})",
                 "scenes/Bad.json: B: BoxCollider.density: expected a number from 0 to 10000, got -1"},
        // Bounds suited to a level, far below where the physics engine's sums lose their precision.
        BadScene{"DensityHuge", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "density": 2e38}]}]})",
                 "scenes/Bad.json: B: CircleCollider.density: expected a number from 0 to 10000, got 2e+38"},
        BadScene{"MassHuge", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody", "mass": 2e6}]}]})",
                 "scenes/Bad.json: B: RigidBody.mass: expected a number above 0 and up to 1e6, got 2000000"},
        BadScene{"OffsetFar", R"({"objects": [{"name": "B", "components": [{"type": "CircleCollider", "offset": [0, -3000]}]}]})",
                 "scenes/Bad.json: B: CircleCollider.offset: expected [x, y] within 100 of 0, got [0,-3000]"},
        BadScene{"PolygonPointFar", R"({"objects": [{"name": "B", "components": [{"type": "PolygonCollider", "points": [[0, 0], [101, 0], [0, 1]]}]}]})",
                 "scenes/Bad.json: B: PolygonCollider.points: expected a list of [x, y] within 100 of 0"},
        BadScene{"EdgePointFar", R"({"objects": [{"name": "B", "components": [{"type": "EdgeCollider", "points": [[0, 0], [0, 1e20]]}]}]})",
                 "scenes/Bad.json: B: EdgeCollider.points: expected a list of [x, y] within 100 of 0"},
        BadScene{"AnchorFar", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}, {"type": "HingeJoint", "anchor": [500, 0]}]}]})",
                 "scenes/Bad.json: B: HingeJoint.anchor: expected [x, y] within 100 of 0, got [500,0]"},
        // Each field in bounds, the shape out of reach of its body.
        BadScene{"ChildColliderFar", R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}], "children": [{"name": "C", "position": [3000, 0], "components": [{"type": "CircleCollider", "radius": 0.5}]}]}]})",
                 "scenes/Bad.json: B/C: CircleCollider.offset: the shape reaches 3000.5 units from the origin of its body on B, over 100"},
        BadScene{"ScaledBeyondReach", R"({"objects": [{"name": "B", "scale": [1000, 1000], "components": [{"type": "BoxCollider", "size": [1, 1]}]}]})",
                 "scenes/Bad.json: B: BoxCollider.offset: the shape reaches 500 units from the origin of its body, over 100"},
        BadScene{"HingeToItself", R"({"objects": [{"name": "P", "children": [{"name": "B", "components": [{"type": "RigidBody"}, {"type": "HingeJoint", "connectedBody": "P/B"}]}]}]})",
                 "scenes/Bad.json: P/B: HingeJoint.connectedBody: the joint's own object; a hinge joins two bodies"},
        BadScene{"TemplateCycle", R"({"objects": [{"template": "Ping", "name": "S"}]})", "template cycle: Ping -> Pong -> Ping"},
        BadScene{"TooManyObjects", kManyObjects.c_str(), "scenes/Bad.json: Column4: more than 2000 objects in the scene"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene's name becomes part of a file path, so separators, dots, spaces and the empty name are
// refused before they can lead elsewhere; even the file's own name with its extension is not
// accepted.
TEST_F(EngineTest, SceneNamesArePlainIdentifiers) {
    for (const char* bad : {"../etc/passwd", "A1/..", "", "a b", "A1.json", "/abs"}) {
        auto err = engine().loadSceneNow(bad);
        ASSERT_TRUE(err) << bad;
        EXPECT_THAT(*err, ::testing::HasSubstr("not a plain identifier")) << bad;
    }
    // Without these two, a rule that refused every name would pass the loop above.
    EXPECT_TRUE(SceneLoader::validName("A25"));
    EXPECT_TRUE(SceneLoader::validName("Mundo_1"));
}

// Checks pieces of the dump and not the whole text, so new fields do not break it; the spacing
// after each colon does matter to the match.
TEST_F(EngineTest, StateDumpListsObjectsAndFields) {
    // The radius of 0.25 is exact in binary, so it prints without a tail of digits, which a value
    // such as 0.1 could show once held in a float.
    load("One", R"({"objects": [{"name": "A", "position": [1, 2], "components": [{"type": "CircleCollider", "radius": 0.25}]}]})");
    const std::string dump = engine().loader().dumpState();
    EXPECT_THAT(dump, ::testing::HasSubstr("\"scene\": \"One\""));
    EXPECT_THAT(dump, ::testing::HasSubstr("\"type\": \"CircleCollider\""));
    EXPECT_THAT(dump, ::testing::HasSubstr("\"radius\": 0.25"));
}

}  // namespace
}  // namespace qf::test
