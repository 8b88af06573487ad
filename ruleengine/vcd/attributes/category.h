#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// One possible value of a class attribute. On its own it is a placeholder without name or confidence.
class C_CategoryIfc {
 public:
  virtual ~C_CategoryIfc() = default;

  // Valid until the name changes.
  virtual std::string_view getName() const { return {}; }
  virtual void setName(std::string_view /*name*/) {}
  // The confidence, 0 to 255.
  virtual uint8_t getValue() const { return 0; }
  virtual void setValue(uint8_t /*value*/) {}
};

// A category as the stream carries it: no name.
class C_VCDCategory : public C_CategoryIfc {
 public:
  explicit C_VCDCategory(uint8_t value) : m_value(value) {}

  uint8_t getValue() const override { return m_value; }
  void setValue(uint8_t value) override { m_value = value; }

 private:
  uint8_t m_value;
};

class C_VCAConfigCategory : public C_VCDCategory {
 public:
  static constexpr uint8_t kDefaultValue = 100;

  explicit C_VCAConfigCategory(std::string_view name, uint8_t value = kDefaultValue)
      : C_VCDCategory(value), m_name(name) {}

  std::string_view getName() const override { return m_name; }
  void setName(std::string_view name) override { m_name = name; }

 private:
  std::string m_name;
};

// The possible values of a class attribute. Several attributes may share one group, and groups may share categories.
// Nothing is locked: one thread at a time changes a group.
class C_CategoryGroup {
 public:
  explicit C_CategoryGroup(uint32_t id = 0) : m_id(id) {}
  virtual ~C_CategoryGroup() = default;

  virtual uint32_t getId() const { return m_id; }
  virtual void setId(uint32_t id) { m_id = id; }

  // The category of the highest confidence with its id, the lowest id among equals; (0, null) for an empty group.
  std::pair<uint16_t, std::shared_ptr<C_CategoryIfc>> mostProbableCategory() const;
  uint16_t mostProbableCategoryId() const { return mostProbableCategory().first; }
  bool hasCategory(uint16_t id) const { return m_categories.contains(id); }

  // Stores a new C_VCAConfigCategory under the id, replacing any other.
  void addCategory(uint16_t id, std::string_view name);

  // By category id. No entry is null.
  std::map<uint16_t, std::shared_ptr<C_CategoryIfc>> m_categories;

 private:
  uint32_t m_id;
};
