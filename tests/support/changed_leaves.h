// Values of a plain struct made field by field without naming a field, so
// that a test over every field of the engine's options holds for a field
// added tomorrow. A leaf is a number, a switch or a text, or one element of
// an array of them; the struct is counted and built by brace initialisation,
// so it must stay an aggregate (no constructor of its own).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace cc::test {

namespace leaves {

// Converts to whatever a field asks for; only ever named in unevaluated code.
struct AnyField {
  template <class T>
  operator T() const;
};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Which leaf differs, and how many were made so far.
struct Plan {
  int changed = -1;  // none
  bool distinct = false;
  int made = 0;
};

template <class T>
T leaf(Plan& plan) {
  if constexpr (IsArray<T>::value) {
    T values{};
    for (auto& value : values) value = leaf<std::remove_reference_t<decltype(value)>>(plan);
    return values;
  } else {
    const int index = plan.made++;
    if (plan.distinct) {
      if constexpr (std::is_same_v<T, bool>) {
        return index % 2 != 0;
      } else if constexpr (std::is_same_v<T, std::string>) {
        return "leaf " + std::to_string(index);
      } else if constexpr (std::is_enum_v<T>) {
        // Only values an enum of a few entries holds.
        return static_cast<T>(1 + index % 2);
      } else {
        return static_cast<T>(index + 1);
      }
    }
    const bool changed = index == plan.changed;
    // Every stored range holds 1 and every switch reads any number as on, so
    // that the unchanged values are valid wherever they go.
    if constexpr (std::is_same_v<T, bool>) {
      return changed;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return changed ? "changed" : "";
    } else {
      static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "a leaf is a number, a switch or a text");
      return static_cast<T>(changed ? 2 : 1);
    }
  }
}

struct FieldMaker {
  Plan* plan;
  template <class T>
  operator T() const {
    return leaf<T>(*plan);
  }
};

template <class T, std::size_t... Field>
T made(Plan& plan, std::index_sequence<Field...>) {
  // A braced list is built left to right: leaves are counted in field order.
  return T{(static_cast<void>(Field), FieldMaker{&plan})...};
}

}  // namespace leaves

// The number of fields of the aggregate `T`.
template <class T, class... Fields>
constexpr std::size_t fieldCount() {
  if constexpr (requires { T{std::declval<Fields>()..., leaves::AnyField{}}; }) {
    return fieldCount<T, Fields..., leaves::AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

// Every leaf at its plain value: 1, off, or an empty text.
template <class T>
T plainLeaves() {
  leaves::Plan plan;
  return leaves::made<T>(plan, std::make_index_sequence<fieldCount<T>()>{});
}

template <class T>
int leafCount() {
  leaves::Plan plan;
  leaves::made<T>(plan, std::make_index_sequence<fieldCount<T>()>{});
  return plan.made;
}

// plainLeaves with leaf `index` (in field order) changed: 2, on, or a text.
template <class T>
T withLeafChanged(int index) {
  leaves::Plan plan{index};
  return leaves::made<T>(plan, std::make_index_sequence<fieldCount<T>()>{});
}

// Each leaf different from the others (the switches alternate), so that two
// fields crossed on their way show.
template <class T>
T distinctLeaves() {
  leaves::Plan plan{-1, true};
  return leaves::made<T>(plan, std::make_index_sequence<fieldCount<T>()>{});
}

}  // namespace cc::test
