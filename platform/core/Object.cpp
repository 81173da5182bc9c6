#include "platform/core/Object.h"

#include <map>
#include <memory>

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

void RegisterClass(TClass c) { Registry()[UpperCase(c->name)] = c; }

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
