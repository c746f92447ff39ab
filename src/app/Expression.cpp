/*
 * Reads the console's small expression language and compares its values. evaluate lets base read
 * the start of the text, then applies member for each ".name" and index for each "[K]", passing a
 * Place from step to step; the shared position pos marks how much text has been used. A Place
 * holds the current value, the object or component behind it if there is one, and an assign
 * function where writing is possible. parseValue reads literals and falls back to evaluate, and
 * compareValues judges the results for the commands. Trouble is reported by throwing ConsoleError.
 */
#include "app/Expression.h"

#include "platform/core/Engine.h"
#include "platform/core/NumberRange.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <utility>

namespace app {

using platform::Component;
using platform::SceneObject;
using platform::Value;
using K = Value::Kind;

namespace {

// A place made this way has no object, component or assign, so it can be read and followed further
// but not set.
Place valuePlace(Value v) {
    Place p;
    p.value = std::move(v);
    return p;
}

// Content files take the same layers; a faster world than this is no game any more.
constexpr int maxLayer = 31;
constexpr double maxTimeScale = 100;

// The cast keeps isalnum defined: it takes values of unsigned char, and a negative char from UTF-8
// text would be outside them.
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Moves pos past the letters, digits and underscores it returns. It does not throw when there are
// none; the empty result is left for the caller to judge.
std::string readIdent(const std::string& text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && isIdentChar(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

const platform::TypeInfo& componentType(const std::string& name) {
    const platform::TypeInfo* type = platform::TypeRegistry::instance().find(name);
    if (!type) throw ConsoleError("unknown type \"" + name + "\"");
    return *type;
}

// A whole number passes where a Float is asked for, but not the other way round: timescale takes
// 2, while layer refuses 2.0.
void requireKind(const Value& v, K kind, const char* what) {
    if (v.kind() != kind && !(kind == K::Float && v.kind() == K::Int))
        throw ConsoleError(std::string("expected ") + what + ", got " + v.format());
}

// Why a field did not take a value: its name, and what it holds (the range, for a number out of it).
std::string refusal(const platform::FieldInfo& field, const Value& v) {
    std::string problem = platform::valueProblem(field.type, v);
    // The type may find nothing to say about a value that the setter still turned down, so a
    // general message stands in and the error is not left without a reason.
    if (problem.empty()) problem = "expected " + field.type.describe() + ", got " + v.format();
    return field.name + ": " + problem;
}

// Every component of the scene in scene order (depth first, parents first), hidden objects included.
template <class Fn> bool forEachComponent(platform::Engine& engine, Fn fn) {
    std::vector<SceneObject*> stack;
    auto roots = engine.roots();
    // The stack gives back last what went in first, so roots, and children below, are pushed in
    // reverse. With roots A and D, and B and C under A, the visit runs A, B, C, D.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components())
            if (fn(*c)) return true;
        // The test comes before the decrement takes effect in the body, so an unsigned count of 0
        // skips the loop and does not wrap round.
        for (std::size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
    return false;
}

// A number literal: digits with an optional sign, point and exponent. nullopt when the text is no number
// at all (it may be an expression); a number too large to hold, or a malformed one, is an error.
std::optional<Value> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    // A sign or point standing alone is no number, so "-" is handed back as a possible expression.
    // This also ensures that text[1], read further down, exists.
    const bool signedStart = (c == '-' || c == '+' || c == '.') && text.size() > 1;
    if (!std::isdigit(static_cast<unsigned char>(c)) && !signedStart) return std::nullopt;
    // Only decimal digits: strtod would also take "inf", "nan" and hexadecimal.
    const bool wellFormed = text.find_first_not_of("0123456789+-.eE") == std::string::npos;
    // The spelling decides the kind: "3" becomes an Int, "3.0" and "3e0" become Floats. That
    // matters to the callers that insist on a whole number.
    const bool whole = text.find_first_of(".eE") == std::string::npos;
    char* stop = nullptr;
    errno = 0;
    if (wellFormed && whole) {
        const long long v = std::strtoll(text.c_str(), &stop, 10);
        // Parsing must have used the whole text. "1-2" has nothing but permitted characters, yet
        // strtoll stops after the 1, so it falls through to the bad number error.
        if (stop == text.c_str() + text.size()) {
            if (errno == ERANGE)
                throw ConsoleError("number out of range: " + text + " (whole numbers run " +
                                   platform::rangeOf<std::int64_t>() + ")");
            return Value(static_cast<std::int64_t>(v));
        }
    } else if (wellFormed) {
        const double v = std::strtod(text.c_str(), &stop);
        if (stop == text.c_str() + text.size()) {
            // Below the smallest double strtod also says ERANGE; what it gives then is still the nearest.
            if (errno == ERANGE && (std::isinf(v) || v == 0))
                throw ConsoleError("number out of range: " + text);
            return Value(v);
        }
    }
    // "-x" may yet be something else; a leading digit, point or plus is a number gone wrong.
    if (c == '-' && !std::isdigit(static_cast<unsigned char>(text[1])) && text[1] != '.') return std::nullopt;
    throw ConsoleError("bad number " + text);
}

} // namespace

// Fills both the pointer, which member uses to go on, and the value, which is what get prints and
// comparisons see. There is no assign: an object as such cannot be replaced.
Place ExpressionEvaluator::objectPlace(SceneObject* object) const {
    Place p;
    p.object = object;
    p.value = platform::ObjectRef(object);
    return p;
}

Place ExpressionEvaluator::componentPlace(Component* component) const {
    Place p;
    p.component = component;
    p.value = platform::ComponentRef(component);
    return p;
}

// Expects a '/' at pos and leaves pos just behind the name it settled on. In /Canvas/v1.2.active,
// with children v1 and v1.2, both names can be cut at a point, and the longer wins, leaving
// ".active" to be read as a member. A '/' is no place to cut, so a missing child is an error and
// does not quietly yield its parent.
SceneObject* ExpressionEvaluator::resolveObjectPrefix(const std::string& text, std::size_t& pos) const {
    // Names may hold dots and brackets, so the path is the longest prefix that names an object, cut before a
    // '.' or a '[' or where a ':' ends it. One walk down the tree finds it, a segment at a time: in each, the
    // candidates are the children whose names the text spells out there, so a long chain costs its length.
    std::size_t end = text.find(':', pos);
    if (end == std::string::npos) end = text.size();
    // The test for end comes first and guards the index, since end may be one past the last
    // character.
    auto cutsAt = [&](std::size_t cut) { return cut == end || text[cut] == '.' || text[cut] == '['; };
    SceneObject* best = nullptr;
    std::size_t bestCut = pos;
    // One branch per root of the first segment's name; below the roots a name picks its first child.
    std::vector<SceneObject*> branches;
    bool atRoots = true;
    std::size_t start = pos + 1;
    for (;;) {
        std::size_t segmentEnd = text.find('/', start);
        if (segmentEnd == std::string::npos || segmentEnd > end) segmentEnd = end;
        const std::size_t segmentLength = segmentEnd - start;
        std::vector<SceneObject*> next;
        auto consider = [&](SceneObject* candidate, bool firstOfName) {
            const std::string& name = candidate->name();
            // The length is compared first, so a name cannot match across the next '/' and the
            // comparison stays inside this segment.
            if (name.size() > segmentLength || text.compare(start, name.size(), name) != 0) return;
            const std::size_t cut = start + name.size();
            // The comparison is strict, so among objects that match equally far the first one met
            // is kept.
            if (cutsAt(cut) && cut > bestCut) {
                best = candidate;
                bestCut = cut;
            }
            // Going down a level takes a name that fills the whole segment. One that ends earlier,
            // at a point or bracket, can be the result but not a parent of what follows.
            if (name.size() == segmentLength && firstOfName) next.push_back(candidate);
        };
        if (atRoots) {
            for (SceneObject* root : engine_.roots())
                consider(root, true);
        } else {
            for (SceneObject* parent : branches) {
                // The count is taken anew for each parent, so consider accepts a child as a branch
                // just while this parent has added none. With two roots named World and a Door
                // under the second alone, /World/Door is still found.
                const std::size_t before = next.size();
                for (std::size_t i = 0; i < parent->childCount(); ++i)
                    consider(parent->child(i), next.size() == before);
            }
        }
        // The search ends with the last segment or when no branch is left to follow. A match found
        // earlier still stands, since best is kept apart from the branches.
        if (segmentEnd == end || next.empty()) break;
        branches = std::move(next);
        atRoots = false;
        start = segmentEnd + 1;
    }
    if (!best) throw ConsoleError("no object at " + text.substr(pos, end - pos));
    pos = bestCut;
    return best;
}

// Reads the start of an expression and moves pos behind it. The first character decides: '/' is a
// path, '@' a search by type, and the rest are preferences, static fields or fixed words. It reads
// text[pos] unchecked, so the caller must have made sure that text is left.
Place ExpressionEvaluator::base(const std::string& text, std::size_t& pos) const {
    if (text[pos] == '/') {
        SceneObject* object = resolveObjectPrefix(text, pos);
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            const std::string typeName = readIdent(text, pos);
            Component* c = object->getComponent(componentType(typeName));
            if (!c) throw ConsoleError(object->path() + " has no " + typeName);
            return componentPlace(c);
        }
        return objectPlace(object);
    }
    if (text[pos] == '@') {
        ++pos;
        const std::string typeName = readIdent(text, pos);
        // Counting starts at 0, and without a # the first match is taken: @Button is the first
        // Button in scene order and @Button#2 the third.
        long long wanted = 0;
        if (pos < text.size() && text[pos] == '#') {
            ++pos;
            const std::string digits = readIdent(text, pos);
            // Eighteen digits fit a 64-bit number, whose largest value has nineteen, so stoll
            // below cannot overflow. The digits test is needed because readIdent also lets letters
            // and underscores through.
            if (digits.empty() || digits.size() > 18 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                throw ConsoleError("expected a whole number after # in @" + typeName);
            wanted = std::stoll(digits);
        }
        const platform::TypeInfo& type = componentType(typeName);
        Component* found = nullptr;
        long long seen = 0;
        forEachComponent(engine_, [&](Component& c) {
            // Components of derived types count as well. seen goes up just for those that match,
            // as && skips the right side for the others.
            if (c.type().isA(&type) && seen++ == wanted) found = &c;
            return found != nullptr;
        });
        if (!found)
            throw ConsoleError("no " + typeName + (wanted ? " #" + std::to_string(wanted) : "") +
                               " in the scene");
        return componentPlace(found);
    }
    // Looked up before pos moves on; further down it tells whether a word is directly followed by
    // "::".
    const std::size_t colon = text.find(':', pos);
    if (text.compare(pos, 5, "pref:") == 0 || text.compare(pos, 6, "preff:") == 0) {
        // The fifth character is the ':' of "pref:" or the second f of "preff:", which is enough
        // to tell the two apart and to know whether to skip five or six characters.
        const bool isFloat = text[pos + 4] == 'f';
        pos += isFloat ? 6 : 5;
        std::size_t end = pos;
        // A key runs to the next space, so it may hold points, brackets and colons. For the same
        // reason no member or index can follow a preference.
        while (end < text.size() && text[end] != ' ')
            ++end;
        const std::string key = text.substr(pos, end - pos);
        pos = end;
        if (key.empty()) throw ConsoleError("pref: needs a key");
        Place p;
        auto& store = engine_.require<platform::PreferencesStore>();
        // What the store holds decides what fits: a number it cannot keep is refused, never cut down.
        using StoreInt = decltype(store.getInt(key));
        using StoreFloat = decltype(store.getFloat(key));
        if (isFloat) {
            p.value = static_cast<double>(store.getFloat(key));
            // The key is captured by value because it is a local that is gone when the assignment
            // runs. The store is captured by reference, so the place must not outlive it.
            p.assign = [&store, key](const Value& v) {
                requireKind(v, K::Float, "a number");
                // Checked after the kind and before the cast, which would be undefined for a
                // double too large for the store's type.
                if (!platform::fitsIn<StoreFloat>(v.asFloat()))
                    throw ConsoleError("preff:" + key + " takes " + platform::rangeOf<StoreFloat>() +
                                       ", got " + v.format());
                store.setFloat(key, static_cast<StoreFloat>(v.asFloat()));
            };
        } else {
            p.value = static_cast<std::int64_t>(store.getInt(key));
            p.assign = [&store, key](const Value& v) {
                requireKind(v, K::Int, "a whole number");
                if (!platform::fitsIn<StoreInt>(v.asInt()))
                    throw ConsoleError("pref:" + key + " takes a whole number " +
                                       platform::rangeOf<StoreInt>() + ", got " + v.format());
                store.setInt(key, static_cast<StoreInt>(v.asInt()));
            };
        }
        return p;
    }
    const std::string word = readIdent(text, pos);
    if (word.empty()) throw ConsoleError("cannot read an expression at \"" + text.substr(pos) + "\"");
    // Both tests are needed: the colon must follow the word directly, and it must be a double one.
    if (colon == pos && text.compare(pos, 2, "::") == 0) {
        pos += 2;
        const std::string field = readIdent(text, pos);
        const platform::TypeInfo& type = componentType(word);
        const platform::FieldInfo* f = type.findStatic(field);
        if (!f) throw ConsoleError(word + " has no static field " + field);
        Place p;
        // A static field belongs to no instance, so its getter and setter are given a null
        // pointer.
        p.value = f->get(nullptr);
        // A field without a setter leaves assign empty, and that is what makes set answer that it
        // cannot be set.
        if (f->set)
            p.assign = [f](const Value& v) {
                if (!f->set(nullptr, v)) throw ConsoleError(refusal(*f, v));
            };
        return p;
    }
    Place p;
    auto& clock = engine_.clock();
    if (word == "scene")
        p.value = engine_.sceneName();
    else if (word == "timescale") {
        p.value = clock.scale();
        p.assign = [&clock](const Value& v) {
            requireKind(v, K::Float, "a number");
            // Zero is allowed and stops scaled time. Negative scales and NaN fail the test, the
            // latter because it is written as a negated "inside".
            if (!(v.asFloat() >= 0 && v.asFloat() <= maxTimeScale))
                throw ConsoleError("the time scale takes 0 to " + platform::formatNumber(maxTimeScale) +
                                   ", got " + v.format());
            clock.setScale(v.asFloat());
        };
    } else if (word == "time")
        p.value = clock.time();
    else if (word == "realtime")
        p.value = clock.realTime();
    else if (word == "frame")
        p.value = static_cast<std::int64_t>(clock.frame());
    else
        throw ConsoleError("unknown expression \"" + word + "\"");
    return p;
}

// Takes one step from a place to something named in it. A component is tried first, then an
// object, and last the plain value, where a reference leads back to one of the first two. The
// assign functions it builds hold raw pointers to live things, so a place is to be used at once
// and not kept across frames, in which the object may be destroyed.
Place ExpressionEvaluator::member(Place place, const std::string& name) const {
    if (place.component) {
        Component* c = place.component;
        if (name == "enabled") {
            Place p;
            p.value = c->enabled();
            p.assign = [c](const Value& v) {
                requireKind(v, K::Bool, "true or false");
                c->setEnabled(v.asBool());
            };
            return p;
        }
        if (const platform::FieldInfo* f = c->type().findField(name)) {
            // The field may have been declared by a base type, so the address is asked for that
            // owner, which is what the field's getter and setter work on.
            void* self = platform::TypeInfo::instance(*c, f->owner);
            Place p;
            p.value = f->get(self);
            if (f->set)
                p.assign = [f, self](const Value& v) {
                    if (!f->set(self, v)) throw ConsoleError(refusal(*f, v));
                };
            return p;
        }
        try {
            // What the component does not have is looked for on its object, so
            // /Player:Button.position reads the object's position. The component's own fields come
            // first and hide an object member of the same name. The error is thrown anew so that
            // it names the type the user wrote.
            return member(objectPlace(&c->object()), name);
        } catch (const ConsoleError&) {
            throw ConsoleError(c->type().name + " has no member " + name);
        }
    }
    if (place.object) {
        SceneObject* o = place.object;
        Place p;
        if (name == "active") {
            p.value = o->activeSelf();
            p.assign = [o](const Value& v) {
                requireKind(v, K::Bool, "true or false");
                o->setActive(v.asBool());
            };
        } else if (name == "activeInHierarchy")
            p.value = o->activeInHierarchy();
        else if (name == "name") {
            p.value = o->name();
            p.assign = [o](const Value& v) {
                requireKind(v, K::String, "a string");
                o->setName(v.asString());
            };
        } else if (name == "tag") {
            p.value = o->tag();
            p.assign = [o](const Value& v) {
                requireKind(v, K::String, "a string");
                o->setTag(v.asString());
            };
        } else if (name == "layer") {
            p.value = o->layer();
            p.assign = [o](const Value& v) {
                requireKind(v, K::Int, "a whole number");
                // The range is checked while the value is still 64 bits wide; after the cast to
                // int a huge number could look like a valid layer.
                if (v.asInt() < 0 || v.asInt() > maxLayer)
                    throw ConsoleError("layer takes a whole number from 0 to " + std::to_string(maxLayer) +
                                       ", got " + v.format());
                o->setLayer(static_cast<int>(v.asInt()));
            };
        } else if (name == "position") {
            p.value = o->position();
            p.assign = [o](const Value& v) {
                requireKind(v, K::Vec3, "a vector (x, y, z)");
                o->setPosition(v.asVec3());
            };
        } else if (name == "rotation") {
            p.value = o->eulerAngles();
            p.assign = [o](const Value& v) {
                requireKind(v, K::Vec3, "a vector (x, y, z)");
                o->setEulerAngles(v.asVec3());
            };
        } else if (name == "parent") {
            // A root has no parent and gives a null value and no error, so expect /Canvas.parent
            // == null can be used to test for a root.
            return o->parent() ? objectPlace(o->parent()) : valuePlace({});
        } else if (name == "childCount")
            p.value = static_cast<std::int64_t>(o->childCount());
        else if (name == "child") {
            // Only meaningful with [K]; as a value it is the list of children.
            platform::ValueArray children;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                children.emplace_back(platform::ObjectRef(o->child(i)));
            p.value = std::move(children);
        } else
            throw ConsoleError(o->path() + " has no member " + name);
        return p;
    }
    const Value& v = place.value;
    switch (v.kind()) {
    case K::Object:
        // The reference may be empty or its object gone, so it is checked before it is followed.
        // When it is alive, the step goes on from the object itself, whose members can be set even
        // if the field holding the reference cannot.
        if (!v.asObject().get()) throw ConsoleError("null has no member " + name);
        return member(objectPlace(v.asObject().get()), name);
    case K::Component:
        if (!v.asComponent().get()) throw ConsoleError("null has no member " + name);
        return member(componentPlace(v.asComponent().get()), name);
    case K::Array:
        if (name == "length") return valuePlace(static_cast<std::int64_t>(v.asArray().size()));
        break;
    case K::Vec2:
    case K::Vec3: {
        // -1 stands for a name that is no axis, including z on a two-part vector, and leads to the
        // general error at the end.
        const int axis = name == "x" ? 0 : name == "y" ? 1 : name == "z" && v.kind() == K::Vec3 ? 2 : -1;
        if (axis < 0) break;
        // A part of a vector is given without assign. To change one, the whole vector is set.
        return valuePlace(static_cast<double>(v.kind() == K::Vec3 ? v.asVec3()[axis] : v.asVec2()[axis]));
    }
    case K::Record: {
        const platform::RecordValue& r = v.asRecord();
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            if (r.type->fields[i].name != name) continue;
            Place p;
            p.value = r.fields[i];
            if (place.assign) {
                const platform::ValueType fieldType = r.type->fields[i].type;
                // A record is a value and not a live object, so one field is changed by copying
                // the whole record, replacing the field and handing the copy to the place it came
                // from. That place may do the same one level up, so a chain of records and arrays
                // writes back to the field at its root. The other fields are written as they were
                // when the expression was evaluated.
                p.assign = [outer = place.assign, whole = v, i, fieldType](const Value& nv) {
                    if (!platform::valueFits(fieldType, nv))
                        throw ConsoleError("expected " + fieldType.describe());
                    Value copy = whole;
                    copy.asRecord().fields[i] = nv;
                    outer(copy);
                };
            }
            return p;
        }
        throw ConsoleError(r.type->name + " has no field " + name);
    }
    default:
        break;
    }
    throw ConsoleError(v.format() + " has no member " + name);
}

// Indexes count from 0 and do not wrap from the end: a list of length 3 takes 0 to 2, and -1 is an
// error.
Place ExpressionEvaluator::index(Place place, long long k) const {
    const Value& v = place.value;
    if (v.kind() != K::Array) throw ConsoleError(v.format() + " cannot be indexed");
    const auto& items = v.asArray();
    if (k < 0 || static_cast<std::size_t>(k) >= items.size())
        throw ConsoleError("index " + std::to_string(k) + " is out of range (length " +
                           std::to_string(items.size()) + ")");
    const Value& item = items[static_cast<std::size_t>(k)];
    // A live reference becomes a place for the thing it refers to, so /Canvas.child[0].active
    // reaches the child itself and can be set. An empty reference stays a plain null value.
    if (item.kind() == K::Object && item.asObject().get()) return objectPlace(item.asObject().get());
    if (item.kind() == K::Component && item.asComponent().get())
        return componentPlace(item.asComponent().get());
    Place p;
    p.value = item;
    if (place.assign)
        p.assign = [outer = place.assign, whole = v, k](const Value& nv) {
            Value copy = whole;
            copy.asArray()[static_cast<std::size_t>(k)] = nv;
            outer(copy);
        };
    return p;
}

// Works from left to right with no backtracking. In /Bag:Inventory.items[2].count, base takes
// everything up to the type name, member takes items, index takes 2 and member takes count. The
// place that comes out last is the result, and its assign, if there is one, writes to that last
// step.
Place ExpressionEvaluator::evaluate(const std::string& expression) const {
    std::string text = expression;
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    // An expression of nothing but spaces stops here, which also gives base the character it
    // relies on.
    if (pos >= text.size()) throw ConsoleError("missing expression");
    Place place = base(text, pos);
    while (pos < text.size()) {
        if (text[pos] == '.') {
            ++pos;
            const std::string name = readIdent(text, pos);
            if (name.empty()) throw ConsoleError("expected a member name after '.' in " + text);
            place = member(std::move(place), name);
        } else if (text[pos] == '[') {
            const std::size_t close = text.find(']', pos);
            if (close == std::string::npos) throw ConsoleError("missing ] in " + text);
            long long k;
            try {
                std::size_t used = 0;
                // stoll stops quietly at the first character it cannot use, so the count of used
                // ones is compared with the length: in [1x] it uses 1 of 2. Empty brackets and
                // numbers too large make stoll throw, and the handler below gives the same message
                // for these cases.
                k = std::stoll(text.substr(pos + 1, close - pos - 1), &used);
                if (used != close - pos - 1) throw std::invalid_argument("");
            } catch (const std::exception&) {
                throw ConsoleError("expected a whole number inside [] in " + text);
            }
            pos = close + 1;
            place = index(std::move(place), k);
        } else {
            throw ConsoleError("unexpected \"" + text.substr(pos) + "\" in " + text);
        }
    }
    return place;
}

// Tries literals first and an expression last, so the words null, true and false, quoted text,
// vectors and numbers do not reach evaluate. What is left may name a place, as in set timescale
// /Settings:Speed.value, and just its value is taken.
Value ExpressionEvaluator::parseValue(const std::string& raw) const {
    std::string text = raw;
    if (text.empty()) throw ConsoleError("missing value");
    if (text == "null") return {};
    if (text == "true") return true;
    if (text == "false") return false;
    if (text.front() == '"') {
        try {
            return nlohmann::json::parse(text).get<std::string>();
        } catch (const std::exception&) {
            throw ConsoleError("bad string literal " + text);
        }
    }
    if (text.front() == '(') {
        if (text.back() != ')') throw ConsoleError("bad vector literal " + text);
        std::vector<float> parts;
        std::size_t start = 1;
        // The last character is the closing bracket and bounds the loop. For "(1, 2)" the first
        // piece is "1"; the second has no comma after it, so it runs up to the bracket and gives "
        // 2", which is then trimmed to "2".
        while (start < text.size() - 1) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size() - 1;
            std::string piece = text.substr(start, comma - start);
            // find_first_not_of gives npos for a piece of spaces alone; the smaller of the two
            // then erases the whole piece, and the empty text is refused as a bad vector.
            piece.erase(0, std::min(piece.find_first_not_of(' '), piece.size()));
            while (!piece.empty() && piece.back() == ' ')
                piece.pop_back();
            std::optional<Value> part;
            try {
                part = parseNumber(piece);
            } catch (const ConsoleError& e) {
                throw ConsoleError("bad vector literal " + text + ": " + e.what());
            }
            // Parts have to be number literals. An expression inside the brackets gives no number
            // here and is refused.
            if (!part) throw ConsoleError("bad vector literal " + text);
            if (!platform::fitsIn<float>(part->asFloat()))
                throw ConsoleError("a vector part takes " + platform::rangeOf<float>() + ", got " + piece);
            parts.push_back(static_cast<float>(part->asFloat()));
            start = comma + 1;
        }
        if (parts.size() == 2) return glm::vec2(parts[0], parts[1]);
        if (parts.size() == 3) return glm::vec3(parts[0], parts[1], parts[2]);
        if (parts.size() == 4) return platform::Color{parts[0], parts[1], parts[2], parts[3]};
        throw ConsoleError("a vector has 2, 3 or 4 parts: " + text);
    }
    // parseNumber has three outcomes: a number is returned, malformed digits throw, and text that
    // is no number at all falls through to evaluate.
    if (std::optional<Value> number = parseNumber(text)) return *number;
    return evaluate(text).value;
}

// The console finds the operator in a command with this test, and compareValues acts on it. A new
// operator has to be added to both, or it would be taken for part of the expression or refused as
// unknown.
bool isComparison(const std::string& t) {
    return t == "==" || t == "!=" || t == "<" || t == "<=" || t == ">" || t == ">=" || t == "~=";
}

namespace {
// Floats are equal when they print the same: a field holding 0.8f must equal the 0.8 it prints as, or a
// failing expect would show the same number on both sides.
bool sameNumber(double a, double b) {
    return a == b || platform::formatNumber(a) == platform::formatNumber(b);
}

template <class V> bool sameVector(const V& a, const V& b, int n) {
    for (int i = 0; i < n; ++i)
        if (!sameNumber(a[i], b[i])) return false;
    return true;
}

glm::vec4 colorVector(const platform::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Values of different kinds are unequal and no error, so the string "5" is not the number 5. The
// exceptions are an Int against a Float, compared as numbers, and references against null.
bool equalValues(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        // Whole numbers are compared exactly. As doubles, 9007199254740993 and 9007199254740992
        // would be the same, since beyond 2^53 not every whole number has its own double.
        if (a.kind() == K::Int && b.kind() == K::Int) return a.asInt() == b.asInt();
        return sameNumber(a.asFloat(), b.asFloat());
    }
    auto handleOf = [](const Value& v) -> const void* {
        if (v.kind() == K::Object) return v.asObject().get();
        if (v.kind() == K::Component) return v.asComponent().get();
        return nullptr;
    };
    const bool aHandle = a.isNull() || a.kind() == K::Object || a.kind() == K::Component;
    const bool bHandle = b.isNull() || b.kind() == K::Object || b.kind() == K::Component;
    if (aHandle && bHandle)
        return handleOf(a) == handleOf(b) && (a.kind() == b.kind() || a.isNull() || b.isNull());
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case K::Bool:
        return a.asBool() == b.asBool();
    case K::String:
        return a.asString() == b.asString();
    case K::Vec2:
        return sameVector(a.asVec2(), b.asVec2(), 2);
    case K::Vec3:
        return sameVector(a.asVec3(), b.asVec3(), 3);
    case K::Color:
        return sameVector(colorVector(a.asColor()), colorVector(b.asColor()), 4);
    case K::Template:
        return a.asTemplate() == b.asTemplate();
    case K::Array:
    case K::Record:
        // Lists and records count as equal when they print the same, which extends the rule for
        // single floats to the numbers inside them.
        return a.format() == b.format();
    default:
        return false;
    }
}

// Each part may be off by 0.001, and that limit is included: 0.5 ~= 0.501 holds and 0.502 does
// not. Vectors are compared part by part and not by distance, so being off by 0.001 on three axes
// at once still passes. Kinds that do not match throw, where == would just say no.
bool nearValues(const Value& a, const Value& b) {
    constexpr double tolerance = 0.001;
    if (a.isNumber() && b.isNumber()) return std::abs(a.asFloat() - b.asFloat()) <= tolerance + 1e-9;
    if (a.kind() == K::Vec3 && b.kind() == K::Vec3) {
        // The extra slack is larger here than for plain numbers because vector parts are floats,
        // whose rounding is much coarser than that of doubles.
        for (int i = 0; i < 3; ++i)
            if (std::abs(a.asVec3()[i] - b.asVec3()[i]) > tolerance + 1e-6) return false;
        return true;
    }
    if (a.kind() == K::Vec2 && b.kind() == K::Vec2) {
        for (int i = 0; i < 2; ++i)
            if (std::abs(a.asVec2()[i] - b.asVec2()[i]) > tolerance + 1e-6) return false;
        return true;
    }
    // A colour is what a four-part literal (r, g, b, a) reads as.
    if (a.kind() == K::Color && b.kind() == K::Color) {
        const glm::vec4 x = colorVector(a.asColor()), y = colorVector(b.asColor());
        for (int i = 0; i < 4; ++i)
            if (std::abs(x[i] - y[i]) > tolerance + 1e-6) return false;
        return true;
    }
    throw ConsoleError("~= compares numbers or vectors, not " + a.format() + " and " + b.format());
}
} // namespace

// Equality and nearness have their own functions; the four ordering operators share one path that
// reduces both sides to a pair of numbers.
bool compareValues(const Value& left, const std::string& op, const Value& right) {
    if (op == "==") return equalValues(left, right);
    if (op == "!=") return !equalValues(left, right);
    if (op == "~=") return nearValues(left, right);
    double a, b;
    if (left.isNumber() && right.isNumber()) {
        a = left.asFloat();
        b = right.asFloat();
        // Ordering agrees with ==: what prints the same is equal, so 0.8f <= 0.8 holds.
        if (equalValues(left, right)) a = b;
    } else if (left.kind() == K::String && right.kind() == K::String) {
        const int c = left.asString().compare(right.asString());
        // compare gives a negative, zero or positive number, so testing it against 0 gives the
        // order of the strings. They are ordered character by character: "apple" < "pear" holds,
        // and so does "10" < "9".
        a = c;
        b = 0;
    } else {
        throw ConsoleError(op + " orders numbers or strings, not " + left.format() + " and " +
                           right.format());
    }
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    // Reached just by an operator that none of the tests above know, so an unknown one is reported
    // and does not count as a failed comparison.
    throw ConsoleError("unknown comparison " + op);
}

} // namespace app
