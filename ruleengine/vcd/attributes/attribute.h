#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleengine/vcd/attributes/category.h"

// The type bytes with a meaning; an attribute of any other type is opaque.
namespace AttributeType {
inline constexpr uint8_t Class = 0;
inline constexpr uint8_t String = 1;
}  // namespace AttributeType

// Something known about an object: a choice among categories, a text or raw bytes. Every kind answers every question;
// what it does not have is empty, and setting it has no effect. Views are valid until the next change.
class C_VCDAttribute {
 public:
  explicit C_VCDAttribute(uint8_t type) : m_type(type) {}
  virtual ~C_VCDAttribute() = default;

  uint8_t getType() const { return m_type; }
  bool isOfType(uint8_t type) const { return m_type == type; }

  virtual std::string_view getName() const { return {}; }
  virtual void setName(std::string_view /*name*/) {}
  virtual std::shared_ptr<C_CategoryGroup> getGroup() const { return nullptr; }
  virtual void setGroup(const std::shared_ptr<C_CategoryGroup>& /*group*/) {}
  virtual std::string_view getString() const { return {}; }
  virtual void setString(std::string_view /*text*/) {}
  virtual std::optional<uint8_t> getFlag() const { return std::nullopt; }
  virtual void setFlag(uint8_t /*flag*/) {}
  virtual std::vector<uint8_t> getBytes() const { return {}; }
  virtual void setBytes(std::vector<uint8_t>&& /*bytes*/) {}
  // The coded size of a text with its flag, or of the raw bytes, modulo 65,536.
  virtual std::optional<uint16_t> getSize() const { return std::nullopt; }

 private:
  uint8_t m_type;
};

// By attribute id. No entry is null.
using AttributesById = std::map<uint32_t, std::shared_ptr<C_VCDAttribute>>;

// Adds a name: the configuration's attributes have one, the stream's do not.
class C_VCAConfigAttribute : public C_VCDAttribute {
 public:
  C_VCAConfigAttribute(uint8_t type, std::string_view name) : C_VCDAttribute(type), m_name(name) {}

  std::string_view getName() const override { return m_name; }
  void setName(std::string_view name) override { m_name = name; }

 private:
  std::string m_name;
};

template <class Base>
class AttributeWithGroup : public Base {
 public:
  std::shared_ptr<C_CategoryGroup> getGroup() const final { return m_group; }
  void setGroup(const std::shared_ptr<C_CategoryGroup>& group) final { m_group = group; }

 protected:
  using Base::Base;

 private:
  std::shared_ptr<C_CategoryGroup> m_group;
};

template <class Base>
class AttributeWithText : public Base {
 public:
  std::string_view getString() const final { return m_text; }
  void setString(std::string_view text) final { m_text = text; }
  std::optional<uint8_t> getFlag() const final { return m_flag; }
  void setFlag(uint8_t flag) final { m_flag = flag; }
  std::optional<uint16_t> getSize() const final { return static_cast<uint16_t>(sizeof(m_flag) + m_text.size()); }

 protected:
  using Base::Base;

 private:
  std::string m_text;
  uint8_t m_flag = 0;
};

// Starts without a group.
class C_VCDClassAttribute : public AttributeWithGroup<C_VCDAttribute> {
 public:
  C_VCDClassAttribute() : AttributeWithGroup(AttributeType::Class) {}
};

class C_VCDStringAttribute : public AttributeWithText<C_VCDAttribute> {
 public:
  C_VCDStringAttribute() : AttributeWithText(AttributeType::String) {}
};

class C_VCDOtherAttribute : public C_VCDAttribute {
 public:
  using C_VCDAttribute::C_VCDAttribute;

  std::vector<uint8_t> getBytes() const override { return m_bytes; }
  void setBytes(std::vector<uint8_t>&& bytes) override { m_bytes = std::move(bytes); }
  std::optional<uint16_t> getSize() const override { return static_cast<uint16_t>(m_bytes.size()); }

 private:
  std::vector<uint8_t> m_bytes;
};

// Starts with an empty group of its own.
class C_VCAConfigClassAttribute : public AttributeWithGroup<C_VCAConfigAttribute> {
 public:
  explicit C_VCAConfigClassAttribute(std::string_view name) : AttributeWithGroup(AttributeType::Class, name) {
    setGroup(std::make_shared<C_CategoryGroup>());
  }
};

class C_VCAConfigStringAttribute : public AttributeWithText<C_VCAConfigAttribute> {
 public:
  explicit C_VCAConfigStringAttribute(std::string_view name) : AttributeWithText(AttributeType::String, name) {}
};

// The width of a coded id, count or size.
constexpr uint32_t bytesNeeded(uint32_t value) {
  return value < 1u << 8 ? 1 : value < 1u << 16 ? 2 : value < 1u << 24 ? 3 : 4;
}

// The width of the largest key of an ordered map; 1 for an empty one.
template <class Id, class Value>
uint32_t idByteWidth(const std::map<Id, Value>& byId) {
  return byId.empty() ? 1 : bytesNeeded(byId.rbegin()->first);
}
