#pragma once
// Checked scene references. A reference that is unset, or whose object was destroyed, throws
// MissingReference when used; an array index outside the array throws IndexOutOfRange. The engine
// catches both around every callback and sequence step: the step is abandoned, one error-log line names
// the object and what was missing, and the frame loop goes on.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Component;

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

class IndexOutOfRange : public std::runtime_error {
 public:
  explicit IndexOutOfRange(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
std::weak_ptr<void> LifeOf(const GameObject* object);
std::weak_ptr<void> LifeOf(const Component* component);
std::string DescribeMissing(std::string_view field, std::string_view typeName);
// A type's name as log lines write it: demangled, without namespaces.
std::string TypeLabel(const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }

  void Set(T* target) {
    ptr_ = target;
    life_ = target ? detail::LifeOf(target) : std::weak_ptr<void>{};
  }
  // The field name used in the error line when this reference is missing.
  Ref& Named(std::string_view field) {
    field_ = field;
    return *this;
  }

  bool IsSet() const { return ptr_ != nullptr && !life_.expired(); }
  explicit operator bool() const { return IsSet(); }
  T* TryGet() const { return IsSet() ? ptr_ : nullptr; }
  T& Get() const {
    if (!IsSet()) throw MissingReference(detail::DescribeMissing(field_, TypeLabel()));
    return *ptr_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  bool operator==(const Ref& other) const { return TryGet() == other.TryGet(); }
  bool operator==(const T* other) const { return TryGet() == other; }

 private:
  static std::string_view TypeLabel() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>)
      return "object";
    else
      return "component";
  }
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
  std::string field_;
};

// A scene array: fixed by the scene, indexed by level or bus. at() is checked.
template <class T>
class RefArray {
 public:
  RefArray() = default;
  explicit RefArray(std::string_view field) : field_(field) {}
  RefArray& Named(std::string_view field) {
    field_ = field;
    return *this;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void push_back(T* target) { items_.emplace_back(target); }
  void push_back(T& target) { items_.emplace_back(&target); }
  void resize(std::size_t n) { items_.resize(n); }
  void set(std::size_t i, T* target) { items_.at(i).Set(target); }

  // Checked element access: throws IndexOutOfRange, or MissingReference for an unset entry.
  T& at(long long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
      throw IndexOutOfRange(std::string(field_.empty() ? "array" : field_) + "[" + std::to_string(index) +
                            "] is outside the array of " + std::to_string(items_.size()));
    const Ref<T>& ref = items_[static_cast<std::size_t>(index)];
    if (!ref.IsSet())
      throw MissingReference(detail::DescribeMissing(
          (field_.empty() ? std::string("array") : field_) + "[" + std::to_string(index) + "]", "entry"));
    return *ref.TryGet();
  }
  T* try_at(long long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<std::size_t>(index)].TryGet();
  }
  const std::vector<Ref<T>>& refs() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::string& field() const { return field_; }

 private:
  std::vector<Ref<T>> items_;
  std::string field_;
};

}  // namespace engine
