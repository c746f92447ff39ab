#pragma once
// Each component type and small record declares its fields and public operations once, next to the
// class, with DECLARE_COMPONENT / DECLARE_RECORD. The content loader, button and slider bindings, animation
// events, scheduled calls, named messages and the console all go through that one declaration.
#include "platform/core/Component.h"
#include "platform/core/NumberRange.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Component;
class TypeInfo;

using TypeLookup = const TypeInfo* (*)();

// What a field, a parameter or an array element holds.
struct ValueType {
    ValueType(Value::Kind k = Value::Kind::Null, TypeLookup lookup = nullptr) : kind(k), typeLookup(lookup) {}
    Value::Kind kind = Value::Kind::Null;     // Null stands for "any value"
    TypeLookup typeLookup = nullptr;          // the component type a handle needs, or the record's type
    std::shared_ptr<const ValueType> element; // for arrays
    bool sceneName = false;                   // a string that must name a scene under content/scenes
    // Whole numbers: the range the field's C++ type (or an enum's declared values) takes.
    std::int64_t minInt = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
    // Numbers: the largest magnitude the field's C++ type holds (float fields stop at 3.4e38).
    double maxFloat = std::numeric_limits<double>::max();

    const TypeInfo* type() const { return typeLookup ? typeLookup() : nullptr; }
    std::string describe() const;
    // "from 0 to 31": what a number of this type may be; empty for other kinds.
    std::string range() const;
};

// Why the value cannot go into a field of this type ("expected a string", "4294967296 is out of range:
// expected a whole number from -2147483648 to 2147483647"), or empty when it fits. Content and the
// console name the field around it.
std::string valueProblem(const ValueType& type, const Value& value);

struct FieldInfo {
    std::string name;
    ValueType type;
    const TypeInfo* owner = nullptr;
    bool isStatic = false;
    bool isProperty = false;
    // Both take the instance as its declaring type (see TypeInfo::instance); statics ignore it.
    std::function<Value(const void*)> get;
    std::function<bool(void*, const Value&)> set; // empty when read-only; false for a value of the wrong kind
    bool readOnly() const { return !set; }
};

// Thrown when an operation is called with arguments it cannot take.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An operation name resolved once to a small number, the same for every type that declares the name, so a
// named message compares numbers instead of strings.
struct OpId {
    std::uint32_t value = 0; // 0: a name no type declares
    explicit operator bool() const { return value != 0; }
    friend bool operator==(OpId, OpId) = default;
};

// The id of a name, added when new (names code sends often can be resolved once, up front).
OpId operationId(std::string_view name);
// The id of a name already known, or an empty id: a name nobody declares has no receiver anywhere.
OpId findOperationId(std::string_view name);
// The name behind an id; it stays where it is for the life of the program.
std::string_view operationName(OpId id);

struct OpInfo {
    std::string name;
    OpId id;
    std::vector<ValueType> params;
    const TypeInfo* owner = nullptr;

    // Runs the operation on the instance (see TypeInfo::instance); throws ArgumentError.
    Value invoke(void* self, const ValueArray& args) const { return withArguments(*this, self, args); }
    // Runs it as a named message does: one argument (null for none), the result dropped. An operation that
    // takes nothing ignores the argument. Throws ArgumentError.
    void receive(void* self, const Value& argument) const { withMessage(*this, self, argument); }
    // Empty when the arguments fit the parameters, else an error naming the first that does not.
    std::string checkArguments(const ValueArray& args) const { return check(*this, args); }

    // Typed entry points made by the declaration; `target` holds the member function they call.
    Value (*withArguments)(const OpInfo&, void*, const ValueArray&) = nullptr;
    void (*withMessage)(const OpInfo&, void*, const Value&) = nullptr;
    std::string (*check)(const OpInfo&, const ValueArray&) = nullptr;
    std::shared_ptr<const void> target;
};

class TypeInfo {
  public:
    std::string name;
    bool isComponent = false;
    int priority = 0; // lower runs earlier within each kind of engine call
    TypeLookup baseLookup = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types and records
    void* (*fromComponent)(Component*) = nullptr;
    std::vector<FieldInfo> fields; // declared on this type only
    std::vector<OpInfo> ops;
    std::vector<FieldInfo> statics;
    std::function<Value()> defaultRecord; // records: a value-initialised one, as a RecordValue
    // Which of the per-frame hooks (FrameHook order) the type or a base between it and Component overrides.
    bool overrides[3] = {true, true, true};
    // Whether it overrides any trigger or collision hook: without such components physics tracks no contacts.
    bool contactHooks = true;

    const TypeInfo* base() const { return baseLookup ? baseLookup() : nullptr; }
    bool isA(const TypeInfo* other) const;
    // Own members first, then the base's.
    const FieldInfo* findField(std::string_view name) const;
    const OpInfo* findOp(std::string_view name) const;
    const OpInfo* findOp(OpId id) const;
    const FieldInfo* findStatic(std::string_view name) const;
    // Every field, the base's first, in declaration order.
    std::vector<const FieldInfo*> allFields() const;

    // The component as the type that declared a member, ready for that member's get, set or invoke.
    static void* instance(Component& component, const TypeInfo* declaring);
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    TypeInfo& add(std::string name);
    std::vector<const TypeInfo*> all() const;

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T> struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
    static const TypeInfo* lookup() { return info; }
};

template <class T> const TypeInfo& typeOf() {
    if (!TypeSlot<T>::info) throw std::logic_error("a type is used before its declaration was registered");
    return *TypeSlot<T>::info;
}

bool valueFits(const ValueType& type, const Value& value);

// ---- Conversions between C++ field types and values ------------------------------------------------

template <class T, class = void> struct FieldTraits; // records: see the last one below

template <> struct FieldTraits<bool> {
    static ValueType type() { return {Value::Kind::Bool}; }
    static Value get(bool v) { return v; }
    static bool set(bool& out, const Value& v) {
        if (v.kind() != Value::Kind::Bool) return false;
        out = v.asBool();
        return true;
    }
};

namespace detail {
// A whole number within [lo, hi]; a float counts when it is whole. Checked before any conversion.
inline bool wholeNumberIn(const Value& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (v.kind() == Value::Kind::Int)
        out = v.asInt();
    else if (v.kind() == Value::Kind::Float && fitsIn<std::int64_t>(v.asFloat()))
        out = static_cast<std::int64_t>(v.asFloat());
    else
        return false;
    return out >= lo && out <= hi;
}
} // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static ValueType type() {
        ValueType t{Value::Kind::Int};
        t.minInt = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        // An unsigned 64-bit field takes what a Value can carry.
        if constexpr (!std::is_unsigned_v<T> || sizeof(T) < sizeof(std::int64_t))
            t.maxInt = static_cast<std::int64_t>(std::numeric_limits<T>::max());
        return t;
    }
    static Value get(T v) { return static_cast<std::int64_t>(v); }
    static bool set(T& out, const Value& v) {
        const ValueType t = type();
        std::int64_t whole = 0;
        if (!detail::wholeNumberIn(v, t.minInt, t.maxInt, whole)) return false;
        out = static_cast<T>(whole);
        return true;
    }
};

// An enum used as a field declares the whole numbers it takes, next to the enum:
//   template <> struct platform::EnumRange<Mode> { static constexpr std::int64_t first = 0, last = 2; };
template <class E> struct EnumRange;

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static ValueType type() {
        ValueType t{Value::Kind::Int};
        t.minInt = EnumRange<T>::first;
        t.maxInt = EnumRange<T>::last;
        return t;
    }
    static Value get(T v) { return static_cast<std::int64_t>(v); }
    static bool set(T& out, const Value& v) {
        std::int64_t whole = 0;
        if (!detail::wholeNumberIn(v, EnumRange<T>::first, EnumRange<T>::last, whole)) return false;
        out = static_cast<T>(whole);
        return true;
    }
};

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static ValueType type() {
        ValueType t{Value::Kind::Float};
        t.maxFloat = static_cast<double>(std::numeric_limits<T>::max());
        return t;
    }
    static Value get(T v) { return static_cast<double>(v); }
    static bool set(T& out, const Value& v) {
        if (!v.isNumber() || !fitsIn<T>(v.asFloat())) return false;
        out = static_cast<T>(v.asFloat());
        return true;
    }
};

template <class T, Value::Kind K> struct PlainTraits {
    static ValueType type() { return {K}; }
    static Value get(const T& v) { return v; }
    static bool set(T& out, const Value& v) {
        if (v.kind() != K) return false;
        out = extract(v);
        return true;
    }
    static T extract(const Value& v) {
        if constexpr (std::is_same_v<T, std::string>)
            return v.asString();
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return v.asVec2();
        else if constexpr (std::is_same_v<T, glm::vec3>)
            return v.asVec3();
        else if constexpr (std::is_same_v<T, Color>)
            return v.asColor();
        else
            return v.asTemplate();
    }
};
template <> struct FieldTraits<std::string> : PlainTraits<std::string, Value::Kind::String> {};
template <> struct FieldTraits<glm::vec2> : PlainTraits<glm::vec2, Value::Kind::Vec2> {};
template <> struct FieldTraits<glm::vec3> : PlainTraits<glm::vec3, Value::Kind::Vec3> {};
template <> struct FieldTraits<Color> : PlainTraits<Color, Value::Kind::Color> {};
template <> struct FieldTraits<TemplateRef> {
    static ValueType type() { return {Value::Kind::Template}; }
    static Value get(const TemplateRef& v) { return v; }
    static bool set(TemplateRef& out, const Value& v) {
        if (v.isNull())
            out = {};
        else if (v.kind() == Value::Kind::Template)
            out = v.asTemplate();
        else if (v.kind() == Value::Kind::String && !v.asString().empty())
            out = TemplateRef{v.asString()}; // a template named as the console names one
        else
            return false;
        return true;
    }
};

// Any value at all (binding arguments, message payloads).
template <> struct FieldTraits<Value> {
    static ValueType type() { return {Value::Kind::Null}; }
    static Value get(const Value& v) { return v; }
    static bool set(Value& out, const Value& v) {
        out = v;
        return true;
    }
};

template <> struct FieldTraits<ObjectRef> {
    static ValueType type() { return {Value::Kind::Object}; }
    static Value get(const ObjectRef& v) { return v; }
    static bool set(ObjectRef& out, const Value& v);
};

// A component handle accepts a component of its type, or an object carrying one.
ComponentRef componentOfType(const Value& v, const TypeInfo* type, bool& ok);

template <class T> struct FieldTraits<Ref<T>> {
    static ValueType type() { return {Value::Kind::Component, &TypeSlot<T>::lookup}; }
    static Value get(const Ref<T>& v) { return v.untyped(); }
    static bool set(Ref<T>& out, const Value& v) {
        bool ok = false;
        ComponentRef ref = componentOfType(v, TypeSlot<T>::info, ok);
        if (ok) out = Ref<T>(static_cast<T*>(ref.get()));
        return ok;
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static ValueType type() {
        ValueType t{Value::Kind::Array};
        t.element = std::make_shared<ValueType>(FieldTraits<T>::type());
        return t;
    }
    static Value get(const std::vector<T>& v) {
        ValueArray out;
        out.reserve(v.size());
        for (const auto& item : v)
            out.push_back(FieldTraits<T>::get(item));
        return out;
    }
    static bool set(std::vector<T>& out, const Value& v) {
        if (v.kind() != Value::Kind::Array) return false;
        std::vector<T> result;
        result.reserve(v.asArray().size());
        for (const Value& item : v.asArray()) {
            T converted{};
            if (!FieldTraits<T>::set(converted, item)) return false;
            result.push_back(std::move(converted));
        }
        out = std::move(result);
        return true;
    }
};

template <class T> struct IsRefOrArray : std::false_type {};
template <class T> struct IsRefOrArray<Ref<T>> : std::true_type {};
template <class T> struct IsRefOrArray<std::vector<T>> : std::true_type {};

// Records: any other struct, declared with DECLARE_RECORD.
template <class T> struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !IsRefOrArray<T>::value>> {
    static ValueType type() { return {Value::Kind::Record, &TypeSlot<T>::lookup}; }
    static Value get(const T& v) {
        RecordValue record{&typeOf<T>(), {}};
        for (const FieldInfo& f : record.type->fields)
            record.fields.push_back(f.get(&v));
        return record;
    }
    static bool set(T& out, const Value& v) {
        if (v.kind() != Value::Kind::Record || v.asRecord().type != TypeSlot<T>::info) return false;
        const auto& fields = typeOf<T>().fields;
        T result = out;
        for (std::size_t i = 0; i < fields.size() && i < v.asRecord().fields.size(); ++i)
            if (!fields[i].set(&result, v.asRecord().fields[i])) return false;
        out = std::move(result);
        return true;
    }
};

// ---- Declaring a type ------------------------------------------------------------------------------

namespace detail {
template <class F> using Bare = std::remove_cv_t<std::remove_reference_t<F>>;

[[noreturn]] void throwCountError(const std::string& op, std::size_t wanted, std::size_t got);
[[noreturn]] void throwKindError(const std::string& op, std::size_t index, const ValueType& type,
                                 const Value& got);
[[noreturn]] void throwRangeError(const std::string& op, std::size_t index, const std::string& range,
                                  const Value& got);

// Kept out of line, so the conversions below stay small enough to inline into every message.
template <class T>
[[noreturn, gnu::cold, gnu::noinline]] void throwOutOfRange(const std::string& op, std::size_t index,
                                                            const Value& v) {
    if constexpr (std::is_floating_point_v<T>)
        throwRangeError(op, index, rangeOf<T>(), v);
    else
        throwRangeError(op, index, "a whole number " + rangeOf<T>(), v);
}
template <class T>
[[noreturn, gnu::cold, gnu::noinline]] void throwWrongKind(const std::string& op, std::size_t index,
                                                           const Value& v) {
    throwKindError(op, index, FieldTraits<T>::type(), v);
}

// One argument into its parameter. A number already of the parameter's kind only needs its range checked;
// everything else converts as a field would.
template <class T>
[[gnu::always_inline]] inline void convertArgument(T& out, const Value& v, const std::string& op,
                                                   std::size_t index) {
    using K = Value::Kind;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (v.kind() == K::Int) {
            if (!fitsIn<T>(v.asInt())) throwOutOfRange<T>(op, index, v);
            out = static_cast<T>(v.asInt());
            return;
        }
        if (v.kind() == K::Float && !fitsIn<T>(v.asFloat())) throwOutOfRange<T>(op, index, v);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (v.kind() == K::Int && !fitsIn<U>(v.asInt())) throwOutOfRange<U>(op, index, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.kind() == K::Float) {
            if (!fitsIn<T>(v.asFloat())) throwOutOfRange<T>(op, index, v);
            out = static_cast<T>(v.asFloat());
            return;
        }
    }
    if (!FieldTraits<T>::set(out, v)) throwWrongKind<T>(op, index, v);
}

template <class... A> std::tuple<Bare<A>...> convertArguments(const OpInfo& op, const ValueArray& args) {
    if (args.size() != sizeof...(A)) throwCountError(op.name, sizeof...(A), args.size());
    std::tuple<Bare<A>...> out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (convertArgument(std::get<I>(out), args[I], op.name, I), ...);
    }
    (std::index_sequence_for<A...>{});
    return out;
}

template <class R, class Call, class... A>
Value callWithArguments(const OpInfo& op, void* self, const ValueArray& args) {
    const Call& call = *static_cast<const Call*>(op.target.get());
    auto converted = convertArguments<A...>(op, args);
    return std::apply(
        [&](auto&... a) -> Value {
            if constexpr (std::is_void_v<R>) {
                call(self, a...);
                return {};
            } else {
                return FieldTraits<Bare<R>>::get(call(self, a...));
            }
        },
        converted);
}

template <class Call, class... A> void callWithMessage(const OpInfo& op, void* self, const Value& argument) {
    const Call& call = *static_cast<const Call*>(op.target.get());
    if constexpr (sizeof...(A) == 0) {
        call(self);
    } else if constexpr (sizeof...(A) == 1) {
        if (argument.isNull()) throwCountError(op.name, 1, 0);
        std::tuple_element_t<0, std::tuple<Bare<A>...>> value{};
        convertArgument(value, argument, op.name, 0);
        call(self, value);
    } else {
        throwCountError(op.name, sizeof...(A), argument.isNull() ? 0 : 1);
    }
}

template <class... A> std::string checkArguments(const OpInfo& op, const ValueArray& args) {
    try {
        convertArguments<A...>(op, args);
    } catch (const ArgumentError& e) {
        return e.what();
    }
    return {};
}
} // namespace detail

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C> TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f = base(std::move(name), FieldTraits<F>::type());
        f.get = [member](const void* self) {
            return FieldTraits<F>::get(static_cast<const T*>(self)->*member);
        };
        f.set = [member](void* self, const Value& v) {
            return FieldTraits<F>::set(static_cast<T*>(self)->*member, v);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A string field naming a scene; the content loader checks the scene exists.
    template <class C> TypeBuilder& sceneField(std::string name, std::string C::*member) {
        field(std::move(name), member);
        info_.fields.back().type.sceneName = true;
        return *this;
    }

    // A getter and setter pair; the setter runs on every write, from content and from the console.
    template <class G, class S> TypeBuilder& property(std::string name, G getter, S setter) {
        using F = detail::Bare<decltype((std::declval<T&>().*getter)())>;
        FieldInfo f = base(std::move(name), FieldTraits<F>::type());
        f.isProperty = true;
        f.get = [getter](const void* self) {
            return FieldTraits<F>::get((const_cast<T*>(static_cast<const T*>(self))->*getter)());
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            f.set = [setter](void* self, const Value& v) {
                F value{};
                if (!FieldTraits<F>::set(value, v)) return false;
                (static_cast<T*>(self)->*setter)(value);
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class G> TypeBuilder& readOnly(std::string name, G getter) {
        return property(std::move(name), getter, nullptr);
    }

    template <class R, class C, class... A> TypeBuilder& op(std::string name, R (C::*fn)(A...)) {
        return addOp<R, A...>(std::move(name), [fn](void* self, auto&&... args) {
            return (static_cast<T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class C, class... A> TypeBuilder& op(std::string name, R (C::*fn)(A...) const) {
        return addOp<R, A...>(std::move(name), [fn](void* self, auto&&... args) {
            return (static_cast<const T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }

    template <class F> TypeBuilder& staticField(std::string name, F* variable) {
        FieldInfo f = base(std::move(name), FieldTraits<F>::type());
        f.isStatic = true;
        f.get = [variable](const void*) { return FieldTraits<F>::get(*variable); };
        f.set = [variable](void*, const Value& v) { return FieldTraits<F>::set(*variable, v); };
        info_.statics.push_back(std::move(f));
        return *this;
    }
    template <class R> TypeBuilder& staticProperty(std::string name, R (*getter)()) {
        using F = detail::Bare<R>;
        FieldInfo f = base(std::move(name), FieldTraits<F>::type());
        f.isStatic = true;
        f.isProperty = true;
        f.get = [getter](const void*) { return FieldTraits<F>::get(getter()); };
        info_.statics.push_back(std::move(f));
        return *this;
    }

    // Lower priorities get their creation, start and per-frame calls before others.
    TypeBuilder& priority(int value) {
        info_.priority = value;
        return *this;
    }

  private:
    FieldInfo base(std::string name, ValueType type) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = std::move(type);
        f.owner = &info_;
        return f;
    }

    template <class R, class... A, class Call> TypeBuilder& addOp(std::string name, Call call) {
        OpInfo o;
        o.id = operationId(name);
        o.name = std::move(name);
        o.owner = &info_;
        (o.params.push_back(FieldTraits<detail::Bare<A>>::type()), ...);
        o.target = std::make_shared<const Call>(std::move(call));
        o.withArguments = &detail::callWithArguments<R, Call, A...>;
        o.withMessage = &detail::callWithMessage<Call, A...>;
        o.check = &detail::checkArguments<A...>;
        info_.ops.push_back(std::move(o));
        return *this;
    }

    TypeInfo& info_;
};

template <class T, class Base>
bool registerComponentType(std::string name, void (*declare)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    info.isComponent = true;
    if constexpr (!std::is_same_v<T, Base>) info.baseLookup = &TypeSlot<Base>::lookup;
    info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    // An override gives the member a class other than Component's; the inherited no-op keeps Component's.
    info.overrides[0] = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
    info.overrides[1] = !std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>;
    info.overrides[2] = !std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;
    using ContactHook = void (Component::*)(const Contact&);
    info.contactHooks = !std::is_same_v<decltype(&T::onTriggerEntry), ContactHook> ||
                        !std::is_same_v<decltype(&T::onTriggerStay), ContactHook> ||
                        !std::is_same_v<decltype(&T::onTriggerExit), ContactHook> ||
                        !std::is_same_v<decltype(&T::onCollisionEntry), ContactHook> ||
                        !std::is_same_v<decltype(&T::onCollisionExit), ContactHook>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeSlot<T>::info = &info;
    TypeBuilder<T> builder(info);
    declare(builder);
    return true;
}

template <class T> bool registerRecordType(std::string name, void (*declare)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    TypeSlot<T>::info = &info;
    info.defaultRecord = [] { return FieldTraits<T>::get(T{}); };
    TypeBuilder<T> builder(info);
    declare(builder);
    return true;
}

} // namespace platform

// Use at namespace scope in the type's own source file, in the namespace the type is declared in.
#define DECLARE_COMPONENT(Type, Base)                                                                        \
    static void declareMembersOf##Type(::platform::TypeBuilder<Type>&);                                      \
    [[maybe_unused]] static const bool registered##Type =                                                    \
        ::platform::registerComponentType<Type, Base>(#Type, &declareMembersOf##Type);                       \
    static void declareMembersOf##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& type)

#define DECLARE_RECORD(Type)                                                                                 \
    static void declareMembersOf##Type(::platform::TypeBuilder<Type>&);                                      \
    [[maybe_unused]] static const bool registered##Type =                                                    \
        ::platform::registerRecordType<Type>(#Type, &declareMembersOf##Type);                                \
    static void declareMembersOf##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& type)
