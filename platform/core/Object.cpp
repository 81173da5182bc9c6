#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

TClass TObject::StaticClass() {
  static const TClassInfo info{"TObject", nullptr, nullptr, &TObject::DescribePublished, false, &typeid(TObject)};
  return &info;
}

bool TClassInfo::InheritsFrom(TClass other) const {
  for (TClass c = this; c; c = c->parent)
    if (c == other) return true;
  return false;
}

const TPublishedTable& TClassInfo::Published() const {
  // Built once per class and kept for the program's life; classes are few.
  static std::map<TClass, std::unique_ptr<TPublishedTable>> tables;
  auto& slot = tables[this];
  if (!slot) {
    auto table = std::make_unique<TPublishedTable>();
    if (parent) table->InheritFrom(parent->Published());
    describe(*table);
    slot = std::move(table);
  }
  return *slot;
}

namespace {

std::map<std::string, TClass>& Registry() {
  static std::map<std::string, TClass> registry;
  return registry;
}

}  // namespace

namespace {

std::string TypeName(TClass c) {
  if (!c->type) return c->name;
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(c->type->name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : c->type->name();
}

}  // namespace

void RegisterClass(TClass c) {
  auto [entry, added] = Registry().try_emplace(UpperCase(c->name), c);
  if (added || entry->second == c) return;
  // The same C++ class built into a second module (a package carries its own
  // copy of the run time's classes) takes over the name: the package's forms
  // are then built by the package's code. Another class never does.
  if (c->type && entry->second->type && *c->type == *entry->second->type) {
    entry->second = c;
    return;
  }
  throw EClassRegistrationError("Cannot register the class " + TypeName(c) + " as " + c->name + ": " +
                                TypeName(entry->second) + " is registered under that name already");
}

void UnRegisterClass(TClass c) {
  auto it = Registry().find(UpperCase(c->name));
  if (it != Registry().end() && it->second == c) Registry().erase(it);
}

TClass GetClass(std::string_view name) {
  auto it = Registry().find(UpperCase(std::string(name)));
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<TClass> RegisteredClasses() {
  std::vector<TClass> classes;
  for (const auto& [name, c] : Registry()) classes.push_back(c);
  return classes;
}

TClass FindClass(std::string_view name) {
  if (TClass c = GetClass(name)) return c;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

}  // namespace vcl
