/*
 * Turns scene and template JSON into detached trees of SceneObjects, and writes the running scene
 * out as JSON. A build has two phases: buildObject recurses over the JSON, creating objects and
 * setting fields while references are queued, then resolve binds the queue once the tree exists.
 * Templates take the same path, each resolving its own references before its root is handed to the
 * enclosing object. Errors travel up as text, and the caller's roots are replaced only when the
 * build and its checks have passed. Parsed templates are shared between loaders under a mutex; the
 * other build state belongs to one loader.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/JsonView.h"
#include "platform/scene/SceneBehaviour.h"
#include "platform/services/Assets.h"
#include "platform/time/Time.h"

namespace qf {

namespace {

// A template placed directly in a scene is at depth 1, so there the 17th level of nesting is
// refused. Cycles are caught earlier, by name, in instantiateTemplate.
constexpr int kMaxTemplateDepth = 16;
// Far beyond any level (a few dozen units) or screen (a few thousand pixels), and where floats
// still place a body to a hundredth of a unit; the physics engine aborts on non-finite ones.
constexpr double kMaxPlacement = 1e6;
// Ten times the largest level; thousands of bodies piled up take seconds a frame.
constexpr size_t kMaxObjects = 2000;

// Counts the object itself and everything below it: a root with two childless children gives 3.
size_t countObjects(const SceneObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
    return n;
}

// A reference field waiting for the whole tree to exist.
struct PendingRef {
    Component* component;
    const FieldInfo* field;
    // Points into the component (for a list, at the vector itself), so the component has to stay
    // where it is until resolve has run.
    void* address;
    int listIndex;          // ObjectList element, or -1
    std::string path;
    SceneObject* base;      // template instance root, or nullptr for the scene root
    std::string where;      // "file: object path: Type.field" for messages
};

// What one scene or template build passes down its recursion. `refs` is the builder's own queue
// and must outlive the build; `depth` is the template nesting, 0 for a scene.
struct BuildContext {
    std::string file;
    // Stays null during the build, because a template's root is not finished yet;
    // instantiateTemplate writes the root into the queued references afterwards.
    SceneObject* base = nullptr;
    std::vector<PendingRef>* refs;
    int depth = 0;
};

std::string describe(const JsonView& v) {
    std::string s = v.dump();
    // A dump of 41 bytes or more becomes its first 37 and three dots, so a quoted value takes 40
    // at most.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// A number that stays finite as a float: 1e39 would become infinity.
bool isNumber(const JsonView& v) {
    return v.isNumber() && std::fabs(v.number()) <= std::numeric_limits<float>::max();
}

// Both numbers are checked as doubles before they are narrowed, and `out` is written only on
// success.
bool readVec2(const JsonView& v, Vec2& out) {
    double x = 0, y = 0;
    if (!v.twoNumbers(x, y) || std::fabs(x) > std::numeric_limits<float>::max() ||
        std::fabs(y) > std::numeric_limits<float>::max())
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool inRange(const FieldInfo& f, float v) {
    // A limit of 0 means no limit. The negated comparison also refuses NaN, for which `<=` is
    // false.
    if (f.limit > 0 && !(std::fabs(v) <= f.limit)) return false;
    switch (f.range) {
        case FieldRange::Any: return true;
        case FieldRange::Positive: return v > 0;
        case FieldRange::NotNegative: return v >= 0;
    }
    return true;
}

bool inRange(const FieldInfo& f, Vec2 v) { return inRange(f, v.x) && inRange(f, v.y); }

// A limit as a scene would write it: 100, 10000, 1e6.
std::string limitText(float limit) {
    // For 1e6 the exponent is 6 and 10^6 equals the limit, giving "1e6". For 250000 it rounds to
    // 5, 10^5 differs, and the plain number is written. The limit must be above 0 for the
    // logarithm; rangeText checks that before it calls.
    const int exponent = static_cast<int>(std::lround(std::log10(limit)));
    if (limit < 1e5f || std::pow(10.0f, static_cast<float>(exponent)) != limit)
        return std::to_string(std::lround(limit));
    return "1e" + std::to_string(exponent);
}

// Each text starts with a space because it is appended to kindText: "expected a number from 0 to
// 100, got 250". Unlimited fields of any range add nothing.
std::string rangeText(const FieldInfo& f) {
    const std::string upTo = f.limit > 0 ? limitText(f.limit) : "";
    switch (f.range) {
        case FieldRange::Positive: return upTo.empty() ? " above 0" : " above 0 and up to " + upTo;
        case FieldRange::NotNegative: return upTo.empty() ? " of 0 or more" : " from 0 to " + upTo;
        case FieldRange::Any: return upTo.empty() ? "" : " within " + upTo + " of 0";
    }
    return "";
}

// The bound itself passes: -1e6 is accepted.
bool placed(double v) { return std::fabs(v) <= kMaxPlacement; }

// Where a field is, for messages; the text is only built when there is something to say.
struct FieldPlace {
    // Borrowed, like the two views below, so a place is only usable while the item it describes is
    // being applied. Whatever must last longer, such as PendingRef::where, takes the result of
    // text().
    const std::string& object;
    std::string_view type;
    std::string_view key;
    std::string text() const { return object + ": " + std::string(type) + "." + std::string(key); }
};

// Accepts "#rrggbb", "#rrggbbaa", or a list of three or four numbers from 0 to 1. Alpha is full
// when it is not given, and `out` is untouched when the value is refused.
bool readColor(const JsonView& v, Color& out) {
    if (v.isString()) {
        const std::string s = v.string();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned parts[4] = {0, 0, 0, 255};
        // For "#ff8000" i runs from 0 to 2 and reads the pairs at 1, 3 and 5, giving 255, 128 and
        // 0 while alpha stays 255. With nine characters a fourth pair, at 7, replaces alpha.
        for (size_t i = 0; i + 1 < s.size() / 2 + 1 && 1 + i * 2 + 1 < s.size(); ++i) {
            const std::string byte = s.substr(1 + i * 2, 2);
            // stoul alone would accept a sign, as in "+f", and throws when it finds no digit, so
            // both characters are checked first.
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            parts[i] = static_cast<unsigned>(std::stoul(byte, nullptr, 16));
        }
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return true;
    }
    if (!v.isArray() || (v.size() != 3 && v.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    size_t i = 0;
    for (const JsonView& part : v.elements()) {
        if (!isNumber(part)) return false;
        c[i] = static_cast<float>(part.number());
        if (c[i] < 0 || c[i] > 1) return false;
        ++i;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Reads every element into a list of its own and moves it into `out` at the end, so one bad
// element refuses the whole value and leaves the field as it was. The new list replaces the old
// one; it is not appended.
template <class T, class F>
bool readList(const JsonView& v, std::vector<T>& out, F&& readOne) {
    if (!v.isArray()) return false;
    std::vector<T> list;
    for (const auto& item : v.elements()) {
        T value{};
        if (!readOne(item, value)) return false;
        list.push_back(std::move(value));
    }
    out = std::move(list);
    return true;
}

const char* kindText(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "a whole number";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "[x, y]";
        case FieldKind::Color: return "[r, g, b, a] from 0 to 1 or \"#rrggbb\"";
        case FieldKind::Material: return "{\"friction\": f, \"bounce\": b}";
        case FieldKind::Enum: return "one of the names";
        case FieldKind::Object: return "an object path";
        case FieldKind::ComponentRef: return "an object path";
        case FieldKind::Template: return "a template name";
        case FieldKind::Vec2List: return "a list of [x, y]";
        case FieldKind::FloatList: return "a list of numbers";
        case FieldKind::IntList: return "a list of whole numbers";
        case FieldKind::StringList: return "a list of strings";
        case FieldKind::ObjectList: return "a list of object paths";
    }
    return "?";
}

}  // namespace

// Parsed template files, shared by the loaders of one engine (SceneAhead's runs on a worker).
struct SceneLoader::Templates {
    std::mutex mutex;
    // Entries are added but not replaced, and the documents are const, so a loader can go on
    // reading one after it has released the lock.
    std::map<std::string, std::shared_ptr<const JsonDocument>> parsed;  // guarded by mutex
};

// One loader's working state. Only `templates` is shared and locked; the validated set and the
// chain are not, so a loader must run one build at a time.
struct SceneLoader::Impl {
    Engine& engine;
    std::shared_ptr<Templates> templates;
    // Names that have passed validateTemplate, so that many fields naming one template cost this
    // loader a single trial build. A failed name is not added and would be tried again.
    std::set<std::string> validatedTemplates;
    std::vector<std::string> templateChain;  // the templates being built, outermost first

    Impl(Engine& e, std::shared_ptr<Templates> t) : engine(e), templates(std::move(t)) {}

    std::optional<std::string> readFile(const std::string& relative) {
        return readAssetText(engine, relative);
    }

    // Gives the parsed template from the shared cache, or reads, checks and stores it. The lock
    // covers only the map and not the reading or parsing, so a loader on another thread is not
    // held up by file work. On failure the result is null and *error says why.
    std::shared_ptr<const JsonDocument> loadTemplate(const std::string& name, std::string* error) {
        {
            std::lock_guard lock(templates->mutex);
            auto it = templates->parsed.find(name);
            if (it != templates->parsed.end()) return it->second;
        }
        const std::string file = "templates/" + name + ".json";
        // The name becomes part of a file path, so it is checked before anything is read.
        if (!validName(name)) {
            *error = "template name '" + name + "' is not a plain identifier";
            return nullptr;
        }
        auto text = readFile(file);
        if (!text) {
            *error = file + ": no such template";
            return nullptr;
        }
        std::string problem;
        auto doc = JsonDocument::parse(*text, &problem);
        if (!doc || !doc->root().isObject()) {
            *error = file + ": " + (doc ? "not a JSON object" : problem);
            return nullptr;
        }
        std::lock_guard lock(templates->mutex);
        // If another loader stored the same name meanwhile, emplace keeps that entry, and this
        // caller goes on with the document it parsed itself.
        templates->parsed.emplace(name, doc);
        return doc;
    }

    // Sets one field from its JSON value; reference fields are queued.
    std::optional<std::string> setField(Component& c, const FieldInfo& f, const JsonView& v, const BuildContext& ctx,
                                        const FieldPlace& place) {
        // The cases below cast this address to the type their kind stands for, so a field's
        // registered kind must match its real type; the compiler cannot check it through void*.
        void* addr = f.address(&c);
        auto bad = [&]() -> std::optional<std::string> {
            return place.text() + ": expected " + kindText(f) + rangeText(f) + ", got " + describe(v);
        };
        switch (f.kind) {
            case FieldKind::Bool:
                if (!v.isBool()) return bad();
                *static_cast<bool*>(addr) = v.boolean();
                break;
            case FieldKind::Int:
                // Compared while still a wide integer: 2147483648 is refused here instead of being
                // changed by the cast.
                if (!v.isInteger() || v.integer() < INT32_MIN || v.integer() > INT32_MAX) return bad();
                *static_cast<int*>(addr) = static_cast<int>(v.integer());
                break;
            case FieldKind::Float:
                // The range is tested on the float that will be stored, so rounding from double
                // cannot carry an accepted value past the limit.
                if (!isNumber(v) || !inRange(f, static_cast<float>(v.number()))) return bad();
                *static_cast<float*>(addr) = static_cast<float>(v.number());
                break;
            case FieldKind::String:
                if (!v.isString()) return bad();
                *static_cast<std::string*>(addr) = v.string();
                break;
            case FieldKind::Vec2: {
                Vec2 p;
                if (!readVec2(v, p) || !inRange(f, p)) return bad();
                *static_cast<Vec2*>(addr) = p;
                break;
            }
            case FieldKind::Color:
                if (!readColor(v, *static_cast<Color*>(addr))) return bad();
                break;
            case FieldKind::Material: {
                if (!v.isObject()) return bad();
                // Starts from the defaults and not from the field's present value: a material that
                // gives only "friction" gets the default bounce, even when it overrides one from a
                // template.
                PhysicsMaterial m;
                for (auto& [key, value] : v.items()) {
                    if ((key != "friction" && key != "bounce") || !isNumber(value) || value.number() < 0) return bad();
                    (key == "friction" ? m.friction : m.bounce) = static_cast<float>(value.number());
                }
                // Reached for an empty {} too, which therefore counts as a material given in the
                // data.
                m.set = true;
                *static_cast<PhysicsMaterial*>(addr) = m;
                break;
            }
            case FieldKind::Enum: {
                if (!v.isString()) return bad();
                // The position in enumNames is what gets stored, so the names must be registered
                // in the order of the enum's values, counting from 0. With names a, b, c the
                // string "c" stores 2.
                int index = -1;
                for (size_t i = 0; i < f.enumNames.size(); ++i)
                    if (f.enumNames[i] == v.string()) index = static_cast<int>(i);
                if (index < 0) {
                    std::string names;
                    for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
                    return place.text() + ": expected one of " + names + ", got " + describe(v);
                }
                *static_cast<int*>(addr) = index;
                break;
            }
            case FieldKind::Object:
            case FieldKind::ComponentRef:
                if (!v.isString()) return bad();
                // An object reference keeps its path at once and its handle is bound in resolve.
                // For a component reference the concrete Ref type is not known here, so the path
                // goes only into the queue.
                if (f.kind == FieldKind::Object)
                    static_cast<ObjectRef*>(addr)->path = v.string();
                // An empty path queues nothing, so resolve does not report it as a missing object.
                if (!v.string().empty())
                    ctx.refs->push_back({&c, &f, addr, -1, v.string(), ctx.base, place.text()});
                break;
            case FieldKind::Template: {
                if (!v.isString()) return bad();
                const std::string name = v.string();
                if (!name.empty()) {
                    // A trial build now reports a broken template with the field that names it, at
                    // load and not at the first copy. It runs inside the current templateChain, so
                    // a template whose field names itself, directly or through another, is refused
                    // as a cycle.
                    if (auto err = validateTemplate(name, ctx.depth)) return place.text() + ": " + *err;
                }
                static_cast<TemplateRef*>(addr)->name = name;
                break;
            }
            case FieldKind::Vec2List:
                if (!readList(v, *static_cast<std::vector<Vec2>*>(addr),
                              [&](const JsonView& j, Vec2& out) { return readVec2(j, out) && inRange(f, out); }))
                    return bad();
                break;
            case FieldKind::FloatList:
                if (!readList(v, *static_cast<std::vector<float>*>(addr), [&](const JsonView& j, float& out) {
                        if (!isNumber(j) || !inRange(f, static_cast<float>(j.number()))) return false;
                        out = static_cast<float>(j.number());
                        return true;
                    }))
                    return bad();
                break;
            case FieldKind::IntList:
                if (!readList(v, *static_cast<std::vector<int>*>(addr), [](const JsonView& j, int& out) {
                        if (!j.isInteger()) return false;
                        out = static_cast<int>(j.integer());
                        return true;
                    }))
                    return bad();
                break;
            case FieldKind::StringList:
                if (!readList(v, *static_cast<std::vector<std::string>*>(addr), [](const JsonView& j, std::string& out) {
                        if (!j.isString()) return false;
                        out = j.string();
                        return true;
                    }))
                    return bad();
                break;
            case FieldKind::ObjectList: {
                if (!v.isArray()) return bad();
                auto& list = *static_cast<std::vector<ObjectRef>*>(addr);
                // An override replaces the template's list instead of adding to it.
                list.clear();
                int i = 0;
                for (const JsonView& item : v.elements()) {
                    if (!item.isString()) return bad();
                    const std::string path = item.string();
                    list.push_back(ObjectRef{path, {}});
                    // The vector's address and an index are queued, not the element's address,
                    // because later push_back calls can move the elements. An empty path still
                    // takes its place in the list: ["a", "", "b"] queues entries 0 and 2.
                    if (!path.empty())
                        ctx.refs->push_back({&c, &f, addr, i, path, ctx.base, place.text() + "[" + std::to_string(i) + "]"});
                    ++i;
                }
                break;
            }
        }
        return std::nullopt;
    }

    // Adds the component that `cj` describes or, with `mayOverride`, changes the one of that type
    // already on the object. Fields that `cj` does not name keep their values: the defaults on a
    // new component, the template's on an existing one. `behaviourList` says which of the two
    // lists the entry came from.
    std::optional<std::string> applyComponent(SceneObject& o, const JsonView& cj, bool behaviourList, const BuildContext& ctx,
                                              const std::string& objectWhere, bool mayOverride) {
        if (!cj.isObject() || !cj["type"].isString()) return objectWhere + ": a component needs a \"type\"";
        const std::string type = cj["type"].string();
        const TypeRegistry::Entry* entry = engine.types().find(type);
        if (!entry) return objectWhere + ": unknown type '" + type + "'";
        Component* c = nullptr;
        // The first component of the type is taken, so in a template copy a second entry of the
        // same type changes that one again instead of adding another.
        if (mayOverride)
            for (auto& existing : o.components())
                if (existing->typeName() == type) {
                    c = existing.get();
                    break;
                }
        if (!c) {
            auto made = entry->create();
            // Whether a type is a behaviour shows only on an instance, so one is made first and is
            // dropped again if it stands in the wrong list.
            const bool isBehaviour = dynamic_cast<SceneBehaviour*>(made.get()) != nullptr;
            if (isBehaviour != behaviourList)
                return objectWhere + ": '" + type + "' belongs in \"" + (isBehaviour ? "behaviours" : "components") + "\"";
            c = &o.addComponent(std::move(made), *entry->fields, type);
        }
        std::optional<std::string> error;
        // The callback returns true to go on and false once a key has failed, with the reason left
        // in `error`.
        cj.eachItem([&](std::string_view key, const JsonView& value) {
            if (key == "type") return true;
            const FieldPlace place{objectWhere, type, key};
            // Handled before the field list, so a registered field called "enabled" or "type"
            // could not be reached from scene data.
            if (key == "enabled") {
                if (!value.isBool()) error = place.text() + ": expected true or false";
                else c->setEnabled(value.boolean());
                return !error;
            }
            const FieldInfo* f = nullptr;
            for (const auto& fi : *entry->fields)
                if (fi.name == key) f = &fi;
            if (!f) error = objectWhere + ": " + type + ": unknown field '" + std::string(key) + "'";
            else error = setField(*c, *f, value, ctx, place);
            return !error;
        });
        return error;
    }

    // Applies the keys of `j` to an object that already exists, new or copied from a template;
    // keys that are absent leave it as it is. An error can leave the object half changed, which is
    // why callers give up the whole tree on one.
    std::optional<std::string> applyObjectKeys(SceneObject& o, const JsonView& j, BuildContext& ctx, const std::string& where,
                                               bool isInstance) {
        for (auto& [key, value] : j.items()) {
            // `key` is a structured binding, which a lambda cannot capture directly before C++20,
            // hence the copy `k`.
            auto at = [&, k = key] { return where + ": " + std::string(k); };
            if (key == "name") {
                // Paths are split at '/', so a name containing one could not be found by walk.
                if (!value.isString() || value.string().empty() || value.string().find('/') != std::string::npos)
                    return at() + ": expected a name without '/'";
                o.setName(value.string());
            } else if (key == "tag") {
                if (!value.isString()) return at() + ": expected a string";
                o.setTag(value.string());
            } else if (key == "active") {
                if (!value.isBool()) return at() + ": expected true or false";
                o.activeSelf_ = o.activeInHierarchy_ = value.boolean();
            } else if (key == "position") {
                Vec2 p;
                if (!readVec2(value, p) || !placed(p.x) || !placed(p.y))
                    return at() + ": expected [x, y] within 1e6 of 0, got " + describe(value);
                o.local_.position = p;
            } else if (key == "z") {
                if (!isNumber(value) || !placed(value.number()))
                    return at() + ": expected a number within 1e6 of 0, got " + describe(value);
                o.z_ = static_cast<float>(value.number());
            } else if (key == "rotation") {
                if (!isNumber(value) || !placed(value.number()))
                    return at() + ": expected degrees within 1e6 of 0, got " + describe(value);
                o.local_.rotation = static_cast<float>(value.number());
            } else if (key == "scale") {
                Vec2 s;
                if (!readVec2(value, s) || !(s.x > 0 && s.y > 0 && placed(s.x) && placed(s.y)))
                    return at() + ": expected [x, y] above 0 and up to 1e6, got " + describe(value);
                o.local_.scale = s;
            } else if (key == "components" || key == "behaviours") {
                if (!value.isArray()) return at() + ": expected a list";
                for (const auto& cj : value.elements())
                    if (auto err = applyComponent(o, cj, key == "behaviours", ctx, where, isInstance)) return err;
            } else if (key == "children") {
                if (!value.isArray()) return at() + ": expected a list";
                for (const auto& cj : value.elements()) {
                    // In a copy of a template, a child named like one of the copy's children (and
                    // not itself a template) changes that child instead of adding one.
                    if (SceneObject* same = isInstance ? namedChild(o, cj) : nullptr) {
                        // The last argument carries the override rule down: the child's own
                        // components and children are matched against the copy too, at any depth.
                        if (auto err = applyObjectKeys(*same, cj, ctx, where + "/" + same->name(), true)) return err;
                        continue;
                    }
                    auto child = buildObject(cj, ctx, where);
                    if (!child.first) return child.second;
                    // Both halves of the link are set together, once the child and everything
                    // below it are complete.
                    child.first->parent_ = &o;
                    o.children_.push_back(std::move(child.first));
                }
            } else if (key != "template") {
                // "template" was already used by buildObject and is passed over. Other unknown
                // keys are errors, so a misspelt key is reported instead of ignored.
                return where + ": unknown key '" + std::string(key) + "'";
            }
        }
        return std::nullopt;
    }

    // Gives the existing child that an entry is about, or null when the entry must be built as a
    // new one. If the copy has a child "gun", {"name": "gun", "z": 2} changes it, while the same
    // entry with a "template" adds a second "gun". The first child of that name is taken.
    static SceneObject* namedChild(SceneObject& o, const JsonView& cj) {
        if (!cj.isObject() || cj.contains("template") || !cj["name"].isString()) return nullptr;
        for (auto& child : o.children_)
            if (child->name() == cj["name"].string()) return child.get();
        return nullptr;
    }

    // Builds one object with everything below it. The result is the object and an empty string, or
    // null and the message, so callers test `first`.
    std::pair<std::unique_ptr<SceneObject>, std::string> buildObject(const JsonView& j, BuildContext& ctx,
                                                                      const std::string& parentWhere) {
        auto fail = [](std::string e) { return std::pair<std::unique_ptr<SceneObject>, std::string>{nullptr, std::move(e)}; };
        if (!j.isObject()) return fail(ctx.file + ": " + parentWhere + ": an object must be a JSON object");
        const std::string name = j["name"].string();
        // A parent's place already starts with the file and ": ", which is cut off before being
        // joined again. With file "scenes/a.json" (13 characters) and parent "scenes/a.json:
        // Root", substr(15) gives "Root" and the result is "scenes/a.json: Root/Child". A
        // non-empty `parentWhere` must therefore carry this prefix.
        const std::string where = ctx.file + ": " + (parentWhere.empty() ? "" : parentWhere.substr(ctx.file.size() + 2) + "/") +
                                  (name.empty() ? "?" : name);
        std::unique_ptr<SceneObject> o;
        if (j.contains("template")) {
            if (!j["template"].isString()) return fail(where + ": template: expected a template name");
            std::string error;
            o = instantiateTemplate(j["template"].string(), ctx.depth + 1, &error);
            if (!o) return fail(where + ": " + error);
        } else {
            // Only a plain object needs a name here; a template copy without one keeps the name of
            // the template's root.
            if (name.empty()) return fail(where + ": an object needs a \"name\"");
            o = std::make_unique<SceneObject>(engine, name);
        }
        // For a template copy these keys are laid over a finished tree whose own references are
        // already bound. They use this file's context, so a path written beside "template" is
        // looked up from this scene or the enclosing template, not from the copy's root.
        if (auto err = applyObjectKeys(*o, j, ctx, where, j.contains("template"))) return fail(*err);
        return {std::move(o), ""};
    }

    // Builds a new detached copy of a template: the parsed document is reused, the objects are
    // not. On failure it returns null, sets *error, and frees whatever was built.
    std::unique_ptr<SceneObject> instantiateTemplate(const std::string& name, int depth, std::string* error) {
        // With a, b and c under way and b asked for again, the message reads "b -> c -> b". The
        // search must come before the push below, or each template would find itself.
        auto seen = std::find(templateChain.begin(), templateChain.end(), name);
        if (seen != templateChain.end()) {
            std::string cycle;
            for (auto it = seen; it != templateChain.end(); ++it) cycle += *it + " -> ";
            *error = "template cycle: " + cycle + name;
            return nullptr;
        }
        if (depth > kMaxTemplateDepth) {
            *error = "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep";
            return nullptr;
        }
        templateChain.push_back(name);
        // Takes the name off again on every return below, failures included, so the chain holds
        // just the templates still being built.
        struct Leave {
            std::vector<std::string>& chain;
            ~Leave() { chain.pop_back(); }
        } leave{templateChain};
        auto doc = loadTemplate(name, error);
        if (!doc) return nullptr;
        // A queue of this copy's own. Templates nested in it have bound their references in their
        // own calls, so it holds only paths written in this template's file.
        std::vector<PendingRef> refs;
        BuildContext ctx{"templates/" + name + ".json", nullptr, &refs, depth};
        auto built = buildObject(doc->root(), ctx, "");
        if (!built.first) {
            *error = built.second;
            return nullptr;
        }
        built.first->templateName_ = name;
        // A template's references are relative to its own root, resolved now.
        for (auto& r : refs) r.base = built.first.get();
        // No roots are passed: every entry has just been given a base, and lookup then does not
        // use them.
        if (auto err = resolve(refs, nullptr)) {
            *error = *err;
            return nullptr;
        }
        return std::move(built.first);
    }

    // Builds a copy only to see that it can be built and drops it on return. Returns the error, or
    // nothing when the template is usable.
    std::optional<std::string> validateTemplate(const std::string& name, int depth) {
        if (validatedTemplates.count(name)) return std::nullopt;
        std::string error;
        auto copy = instantiateTemplate(name, depth + 1, &error);
        if (!copy) return error;
        validatedTemplates.insert(name);
        return std::nullopt;
    }

    // Values that only the built tree shows wrong, such as a hinge joined to its own body.
    static std::optional<std::string> checkTree(const SceneObject& o, const std::string& file) {
        // Needs resolve to have run, since a check may compare what the references are bound to.
        // The text from fieldProblem is joined straight after "Type.", so it should begin with the
        // field's name.
        for (const auto& c : o.components())
            if (std::string problem = c->fieldProblem(); !problem.empty())
                return file + ": " + o.path() + ": " + c->typeName() + "." + problem;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (auto err = checkTree(*o.child(i), file)) return err;
        return std::nullopt;
    }

    // Follows `rest` one name at a time and gives null as soon as one is missing: "Arm/Hand" looks
    // for Arm under `at`, then for Hand under Arm. Because of the `<=`, a trailing '/' yields a
    // last empty part, so "Arm/" looks for a child with an empty name and does not mean Arm.
    static SceneObject* walk(SceneObject* at, const std::string& rest) {
        size_t start = 0;
        while (at && start <= rest.size()) {
            const size_t slash = rest.find('/', start);
            const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            at = at->findChild(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    static SceneObject* lookup(const std::string& path, SceneObject* base,
                               const std::vector<std::unique_ptr<SceneObject>>* roots) {
        // Inside a template the path starts below its root: "." is the root itself and "Arm" its
        // child. The root's own name is not part of the path.
        if (base) return path == "." ? base : walk(base, path);
        if (!roots) return nullptr;
        const size_t slash = path.find('/');
        const std::string head = path.substr(0, slash);
        // In a scene the first part names a root object. The first root of that name decides: if
        // the rest is not found below it, a later root with the same name is not tried.
        for (auto& r : *roots)
            if (r->name() == head) return slash == std::string::npos ? r.get() : walk(r.get(), path.substr(slash + 1));
        return nullptr;
    }

    std::optional<std::string> resolve(std::vector<PendingRef>& refs,
                                       const std::vector<std::unique_ptr<SceneObject>>* roots) {
        // Goes in queue order and stops at the first failure, so when one field was set twice the
        // later path is the one that stays bound.
        for (auto& r : refs) {
            SceneObject* target = lookup(r.path, r.base, roots);
            if (!target) return r.where + ": no object at '" + r.path + "'";
            if (r.field->kind == FieldKind::ComponentRef) {
                // bind looks for a matching component on the target and stores it at the address;
                // false means that the object exists but has none.
                if (!r.field->bind(r.address, target))
                    return r.where + ": '" + r.path + "' has no " +
                           (r.field->componentType.empty() ? "matching component" : r.field->componentType);
            } else if (r.listIndex >= 0) {
                (*static_cast<std::vector<ObjectRef>*>(r.address))[r.listIndex] = target;
            } else {
                *static_cast<ObjectRef*>(r.address) = target;
            }
        }
        return std::nullopt;
    }
};

// Starts an empty template cache of its own.
SceneLoader::SceneLoader(Engine& engine) : impl_(std::make_unique<Impl>(engine, std::make_shared<Templates>())) {}
// Shares the cache and its mutex, but not the validated names or the chain. The shared_ptr keeps
// the cache alive whichever loader is destroyed first.
SceneLoader::SceneLoader(Engine& engine, const SceneLoader& sharingTemplates)
    : impl_(std::make_unique<Impl>(engine, sharingTemplates.impl_->templates)) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
SceneLoader::~SceneLoader() = default;

// Allows 1 to 64 ASCII letters, digits and underscores: "level_2" passes, "level-2" and "a/b" do
// not. The explicit ranges do not depend on the locale, as isalnum would.
bool SceneLoader::validName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::optional<std::string> SceneLoader::buildScene(const std::string& name,
                                                   std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (!validName(name)) return "scene name '" + name + "' is not a plain identifier";
    const std::string file = "scenes/" + name + ".json";
    auto text = impl_->readFile(file);
    if (!text) return file + ": no such scene";
    return buildSceneText(*text, file, roots);
}

// `label` takes the file's place in messages, so the text need not come from a file.
std::optional<std::string> SceneLoader::buildSceneText(const std::string& text, const std::string& label,
                                                       std::vector<std::unique_ptr<SceneObject>>& roots) {
    std::string problem;
    auto parsed = JsonDocument::parse(text, &problem);
    if (!parsed) return label + ": " + problem;
    const JsonView& doc = parsed->root();
    if (!doc.isObject() || !doc["objects"].isArray()) return label + ": expected {\"objects\": [...]}";
    for (auto& [key, value] : doc.items())
        if (key != "objects") return label + ": unknown key '" + std::string(key) + "'";
    std::vector<PendingRef> refs;
    BuildContext ctx{label, nullptr, &refs, 0};
    std::vector<std::unique_ptr<SceneObject>> built;
    size_t objects = 0;
    for (const auto& oj : doc["objects"].elements()) {
        auto o = impl_->buildObject(oj, ctx, "");
        if (!o.first) return o.second;
        // The total is checked after each root, template copies included: 1500 objects followed by
        // a root of 600 make 2100, and the message names that root.
        objects += countObjects(*o.first);
        if (objects > kMaxObjects)
            return label + ": " + o.first->name() + ": more than " + std::to_string(kMaxObjects) +
                   " objects in the scene (with their children and template copies)";
        built.push_back(std::move(o.first));
    }
    // Waits for all roots, because a reference may point to one that comes later in the list. The
    // tree check follows, as it relies on bound references.
    if (auto err = impl_->resolve(refs, &built)) return err;
    for (const auto& root : built)
        if (auto err = Impl::checkTree(*root, label)) return err;
    // Moving the vector hands over the same objects at the same addresses, so the references bound
    // above still point to them.
    roots = std::move(built);
    return std::nullopt;
}

// Gives a detached copy of a template, or null with the reason in *error. `error` may be null; a
// local string then takes the text, so the code below can write to it without asking.
std::unique_ptr<SceneObject> SceneLoader::buildTemplate(const std::string& name, std::string* error) {
    std::string local;
    if (!error) error = &local;
    auto copy = impl_->instantiateTemplate(name, 0, error);
    if (copy)
        if (auto err = Impl::checkTree(*copy, "templates/" + name + ".json")) {
            *error = *err;
            return nullptr;
        }
    return copy;
}

// --- State dump -------------------------------------------------------------------------------

namespace {

using Json = nlohmann::json;

Json vec2Json(Vec2 v) { return Json::array({v.x, v.y}); }

// The counterpart of setField: reads the field as the type its kind stands for. References are
// written as the target's present path, or null when there is none, and not as the path given in
// the scene data.
Json fieldJson(const FieldInfo& f, void* addr) {
    switch (f.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(addr);
        case FieldKind::Int: return *static_cast<int*>(addr);
        case FieldKind::Float: return *static_cast<float*>(addr);
        case FieldKind::String: return *static_cast<std::string*>(addr);
        case FieldKind::Vec2: return vec2Json(*static_cast<Vec2*>(addr));
        case FieldKind::Color: {
            const Color c = *static_cast<Color*>(addr);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Material: {
            const auto& m = *static_cast<PhysicsMaterial*>(addr);
            return Json{{"friction", m.friction}, {"bounce", m.bounce}};
        }
        case FieldKind::Enum: {
            const int i = *static_cast<int*>(addr);
            // A value outside the registered names is written as its number, so the dump still
            // shows it.
            return i >= 0 && i < static_cast<int>(f.enumNames.size()) ? Json(f.enumNames[i]) : Json(i);
        }
        case FieldKind::Object: {
            SceneObject* o = static_cast<ObjectRef*>(addr)->get();
            return o ? Json(o->path()) : Json(nullptr);
        }
        case FieldKind::ComponentRef: {
            Component* c = f.peek ? f.peek(addr) : nullptr;
            return c ? Json(c->object().path()) : Json(nullptr);
        }
        case FieldKind::Template: return static_cast<TemplateRef*>(addr)->name;
        case FieldKind::Vec2List: {
            Json a = Json::array();
            for (Vec2 v : *static_cast<std::vector<Vec2>*>(addr)) a.push_back(vec2Json(v));
            return a;
        }
        case FieldKind::FloatList: return *static_cast<std::vector<float>*>(addr);
        case FieldKind::IntList: return *static_cast<std::vector<int>*>(addr);
        case FieldKind::StringList: return *static_cast<std::vector<std::string>*>(addr);
        case FieldKind::ObjectList: {
            Json a = Json::array();
            for (auto& r : *static_cast<std::vector<ObjectRef>*>(addr))
                a.push_back(r.get() ? Json(r.get()->path()) : Json(nullptr));
            return a;
        }
    }
    return nullptr;
}

// The ordered JSON type keeps keys in the order they are added, where the plain one sorts them.
// Tag, z and "enabled" are left out when empty, 0 and true.
nlohmann::ordered_json objectJson(const SceneObject& o) {
    nlohmann::ordered_json j;
    j["name"] = o.name();
    if (!o.tag().empty()) j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    // World values, whereas scene data gives local ones: an object at [1, 0] under a parent at [5,
    // 0], neither rotated nor scaled, is written as [6, 0].
    const Transform2D w = o.world();
    j["position"] = vec2Json(w.position);
    j["rotation"] = w.rotation;
    if (o.z() != 0) j["z"] = o.z();
    auto comps = nlohmann::ordered_json::array();
    for (auto& c : o.components()) {
        // A removed component stays on the object until the frame's sweep, so it is passed over
        // here, as destroyed children are below.
        if (c->removed()) continue;
        nlohmann::ordered_json cj;
        cj["type"] = c->typeName();
        if (!c->enabled()) cj["enabled"] = false;
        for (const auto& f : c->fields()) cj[f.name] = fieldJson(f, f.address(c.get()));
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    auto children = nlohmann::ordered_json::array();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (!o.child(i)->destroyed()) children.push_back(objectJson(*o.child(i)));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

// Writes the engine's present state: the scene's name, the frame and time, the object trees, and
// the static fields of the registered types.
std::string SceneLoader::dumpState() const {
    Engine& e = impl_->engine;
    nlohmann::ordered_json j;
    j["scene"] = e.sceneName();
    j["frame"] = e.frameCount();
    j["time"] = e.time().now();
    j["timeScale"] = e.time().timeScale();
    auto objects = nlohmann::ordered_json::array();
    for (SceneObject* r : e.roots()) objects.push_back(objectJson(*r));
    j["objects"] = std::move(objects);
    nlohmann::ordered_json statics = nlohmann::ordered_json::object();
    for (const auto& [name, fields] : e.types().statics()) {
        nlohmann::ordered_json s;
        // Static fields belong to no component, so their address is asked for with a null one.
        for (const auto& f : fields) s[f.name] = fieldJson(f, f.address(nullptr));
        statics[name] = std::move(s);
    }
    j["static"] = std::move(statics);
    // Indents by one space a level and ends with a newline.
    return j.dump(1) + "\n";
}

}  // namespace qf
