// Component lifecycle switches and calls by name.
#include "engine/core/Component.h"

#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Holds a component's enabled flag and its table of named methods, and leaves timing, activation
// and coroutines to the scene. Delayed calls are handed over as an index into methods_, so
// registering a name again replaces its entry in place and keeps the index valid. Scheduling and
// coroutine calls reach the scene through gameObject_ without a null check, so the component must
// be attached first; SetEnabled and isActiveAndEnabled also work before that.
Component::~Component() = default;

// Counts up from 0 in the order of the calls, so an id is unique within one run but may differ in
// the next.
std::size_t ComponentType::NextClassId() {
  static std::size_t next = 0;
  return next++;
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
Scene& Component::scene() const {
  return gameObject_->scene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Set before the scene is told, so isActiveAndEnabled() already gives the new answer during the
  // switch. Without an object only the flag is kept.
  enabled_ = enabled;
  if (!gameObject_) return;
  if (enabled) {
    scene().ActivateComponent(*this);
  } else {
    scene().DeactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  int i = FindMethod(name);
  if (i >= 0) {
    // pending and generation stay as they are, so calls already queued under this name remain
    // counted and run the new function.
    methods_[static_cast<std::size_t>(i)].fn = std::move(method);
    methods_[static_cast<std::size_t>(i)].fnInt = nullptr;
    return;
  }
  methods_.push_back({std::move(name), std::move(method), nullptr, 0, 0});
}

void Component::RegisterMethod(std::string name, std::function<void(int)> method) {
  int i = FindMethod(name);
  if (i >= 0) {
    // fn and fnInt are alternatives: setting one clears the other, as CallMethodAt tests fnInt
    // first and would otherwise run a stale one.
    methods_[static_cast<std::size_t>(i)].fn = nullptr;
    methods_[static_cast<std::size_t>(i)].fnInt = std::move(method);
    return;
  }
  methods_.push_back({std::move(name), nullptr, std::move(method), 0, 0});
}

int Component::FindMethod(std::string_view name) const {
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    if (methods_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Component::RequireMethod(std::string_view name, const char* what) const {
  int i = FindMethod(name);
  if (i < 0) {
    throw std::logic_error(std::string(what) + "(\"" + std::string(name) + "\") on " + typeName() +
                           ": no method of that name is registered; call "
                           "RegisterMethod(\"" +
                           std::string(name) + "\", ...) in the constructor");
  }
  return i;
}

void Component::Invoke(std::string_view name, float delay) {
  // The rate -1 marks a single call; InvokeRepeating refuses rates of 0 and below, so the two
  // cannot be confused.
  scene().ScheduleCall(*this, RequireMethod(name, "Invoke"), delay, -1);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  if (rate <= 0) {
    throw std::logic_error("InvokeRepeating(\"" + std::string(name) + "\") on " + typeName() +
                           ": the repeat rate must be above 0");
  }
  scene().ScheduleCall(*this, RequireMethod(name, "InvokeRepeating"), delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
  int i = FindMethod(name);
  if (i < 0) return;
  Method& m = methods_[static_cast<std::size_t>(i)];
  // Queued entries are not searched for here. With two calls pending at generation 3, pending
  // drops to 0, so IsInvoking is false at once, and generation 4 makes both entries outdated.
  m.pending = 0;
  ++m.generation;
}

void Component::CancelInvoke() {
  for (Method& m : methods_) {
    m.pending = 0;
    ++m.generation;
  }
}

bool Component::IsInvoking(std::string_view name) const {
  int i = FindMethod(name);
  return i >= 0 && methods_[static_cast<std::size_t>(i)].pending > 0;
}

bool Component::IsInvoking() const {
  for (const Method& m : methods_) {
    if (m.pending > 0) return true;
  }
  return false;
}

void Component::CallMethod(std::string_view name) {
  CallMethodAt(static_cast<std::size_t>(RequireMethod(name, "CallMethod")), 0);
}

void Component::CallMethod(std::string_view name, int argument) {
  CallMethodAt(static_cast<std::size_t>(RequireMethod(name, "CallMethod")), argument);
}

void Component::CallMethodAt(std::size_t index, int argument) {
  // Copies: the method may re-register itself.
  const Method& m = methods_[index];
  // The copy also matters when the method registers a new name: methods_ may then reallocate and
  // leave m dangling, so m is not used after the call.
  if (m.fnInt) {
    auto fn = m.fnInt;
    fn(argument);
  } else if (m.fn) {
    auto fn = m.fn;
    fn();
  }
}

void Component::StartCoroutine(std::string name, Coroutine task) {
  scene().AddTask(*this, std::move(name), std::move(task));
}
void Component::StopCoroutine(std::string_view name) {
  scene().StopTasks(*this, name, false);
}
void Component::StopAllCoroutines() {
  scene().StopTasks(*this, {}, true);
}
bool Component::IsCoroutineRunning(std::string_view name) const {
  return scene().HasTask(*this, name);
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates with malloc, so the buffer is released with free, once `out` has its
  // own copy. Freeing null after a failed demangle does nothing.
  std::free(demangled);
  // Drop namespaces: the tree dump reads better with bare class names.
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace engine
