#pragma once
// One registry of component types. Each type declares its fields and its
// button-callable operations once, in `static void Describe(FieldBuilder<T>&)`,
// and that single list serves loading, copying and dumping.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_limits.h"
#include "platform/core/field_traits.h"

namespace gh {

class FieldInfo {
 public:
  explicit FieldInfo(std::string n) : name(std::move(n)) {}
  virtual ~FieldInfo() = default;
  virtual void Read(Component& c, const JsonValue& value, LoadContext& ctx) const = 0;
  virtual DumpValue Dump(const Component& c) const = 0;
  // The value as the JSON library's own, for code that has it (dump.h).
  json Write(const Component& c) const;
  virtual void Copy(const Component& from, Component& to, const CopyContext& ctx) const = 0;
  virtual bool limitable() const = 0;  // holds numbers that limits can bound
  const std::string name;
  // Run-time state: shown in dumps, neither set by scene files nor copied.
  bool state = false;
  // The values a scene may give (each number of a vector or list), if bounded.
  std::optional<FieldLimits> limits;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const JsonValue& argument)> invoke;
};

struct ComponentType {
  std::string name;
  std::type_index id = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<MethodInfo> methods;
  bool isBehaviour = false;
  // Whether the behaviour has its own per-frame and physics-step hooks; only
  // those are called each frame and step.
  bool hasFrameHook = false;
  bool hasPhysicsStepHook = false;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index id) const;
  ComponentType& Add(std::unique_ptr<ComponentType> type);
  template <class T>
  const ComponentType& Of() const {
    const ComponentType* t = Find(std::type_index(typeid(T)));
    if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    return *t;
  }
  std::vector<const ComponentType*> All() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, ComponentType*> byId_;
};

template <class C>
class FieldBuilder {
 public:
  explicit FieldBuilder(ComponentType& t) : type_(t) {}

  template <class T, class B>
  FieldBuilder& Field(const char* name, T B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    type_.fields.push_back(std::make_unique<Member<T>>(name, static_cast<T C::*>(member)));
    return *this;
  }

  // A field reached through a function, for members a member pointer cannot
  // name (an element of an array of references, say).
  template <class T>
  FieldBuilder& FieldAt(const char* name, std::function<T&(C&)> access) {
    type_.fields.push_back(std::make_unique<Accessor<T>>(name, std::move(access)));
    return *this;
  }

  // A private field of run-time state, dumped for tools and tests only.
  template <class T, class B>
  FieldBuilder& State(const char* name, T B::*member) {
    return Field(name, member).AsState();
  }
  // Marks the field declared last as run-time state.
  FieldBuilder& AsState() {
    type_.fields.back()->state = true;
    return *this;
  }
  // Bounds the field declared last: a scene value outside [low, high] is refused
  // at load. Physical values use it to stay within what the physics and the
  // renderer accept.
  FieldBuilder& Within(double low, double high) {
    FieldInfo& field = *type_.fields.back();
    if (!field.limitable())
      throw std::logic_error(type_.name + "." + field.name + " holds no numbers to bound");
    field.limits = FieldLimits{low, high};
    return *this;
  }

  template <class B>
  FieldBuilder& Method(const char* name, void (B::*fn)()) {
    type_.methods.push_back({name, [fn](Component& c, const JsonValue&) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }

  template <class B, class A>
  FieldBuilder& Method(const char* name, void (B::*fn)(A)) {
    using Arg = std::decay_t<A>;
    type_.methods.push_back({name, [fn](Component& c, const JsonValue& arg) {
                               Arg value{};
                               LoadContext ctx;
                               FieldTraits<Arg>::Read(arg, value, ctx);
                               (static_cast<C&>(c).*fn)(value);
                             }});
    return *this;
  }

 private:
  template <class T>
  struct Member : FieldInfo {
    Member(const char* n, T C::*m) : FieldInfo(n), member(m) {}
    void Read(Component& c, const JsonValue& v, LoadContext& ctx) const override {
      FieldTraits<T>::Read(v, static_cast<C&>(c).*member, ctx);
      if constexpr (IsLimitable<T>::value)
        if (limits) CheckWithin(static_cast<C&>(c).*member, *limits, ctx);
    }
    bool limitable() const override { return IsLimitable<T>::value; }
    DumpValue Dump(const Component& c) const override {
      return FieldTraits<T>::Write(static_cast<const C&>(c).*member);
    }
    void Copy(const Component& from, Component& to, const CopyContext& ctx) const override {
      FieldTraits<T>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, ctx);
    }
    T C::*member;
  };
  template <class T>
  struct Accessor : FieldInfo {
    Accessor(const char* n, std::function<T&(C&)> a) : FieldInfo(n), access(std::move(a)) {}
    void Read(Component& c, const JsonValue& v, LoadContext& ctx) const override {
      FieldTraits<T>::Read(v, access(static_cast<C&>(c)), ctx);
      if constexpr (IsLimitable<T>::value)
        if (limits) CheckWithin(access(static_cast<C&>(c)), *limits, ctx);
    }
    bool limitable() const override { return IsLimitable<T>::value; }
    DumpValue Dump(const Component& c) const override {
      return FieldTraits<T>::Write(access(const_cast<C&>(static_cast<const C&>(c))));
    }
    void Copy(const Component& from, Component& to, const CopyContext& ctx) const override {
      FieldTraits<T>::Copy(access(const_cast<C&>(static_cast<const C&>(from))), access(static_cast<C&>(to)),
                           ctx);
    }
    std::function<T&(C&)> access;
  };
  ComponentType& type_;
};

template <class T>
struct Registrar {
  explicit Registrar(const char* name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->id = std::type_index(typeid(T));
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    type->isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      // A hook a class leaves alone is still Behaviour's own member.
      type->hasFrameHook = !std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
      type->hasPhysicsStepHook = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
    }
    FieldBuilder<T> builder(*type);
    T::Describe(builder);
    TypeRegistry::Get().Add(std::move(type));
  }
};

}  // namespace gh

// Registers a component type under its class name; put it in the type's .cpp.
#define GH_COMPONENT(Type) static const ::gh::Registrar<Type> gh_registrar_##Type(#Type)
