#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ruleengine/base/allocation.h"
#include "ruleengine/vcd/config/element_cursor.h"

// A configuration kept as its bytes. Copies are deep, and throw std::bad_alloc when memory runs out.
class C_VCAConfiguration : public TrackedObject {
 public:
  virtual ~C_VCAConfiguration() = default;

  // Zeroes the bytes; their number stays.
  virtual void clear() = 0;
  // 0 when there are fewer than 4 bytes.
  virtual uint32_t algorithmId() const = 0;
  virtual std::unique_ptr<C_VCAConfiguration> clone() const = 0;
};

// One blob in a buffer of kCapacity bytes.
class C_VCAContainer final : public C_VCAConfiguration {
 public:
  static constexpr size_t kCapacity = kConfigBlobCapacity;

  void clear() override { m_data = {}; }
  uint32_t algorithmId() const override;
  std::unique_ptr<C_VCAConfiguration> clone() const override;

  std::span<uint8_t> bytes() { return m_data; }
  std::span<const uint8_t> bytes() const { return m_data; }
  // From the id word to the end of the end element, whichever form its length has, or to the last element where the
  // zero fill behind it leaves no room for one; just the id word of a malformed blob. Never more than the capacity.
  uint32_t storedLength() const;
  // Whether it starts with 8 bytes of 0.
  bool isEmpty() const;

 private:
  std::span<const uint8_t> blob() const;

  std::array<uint8_t, kCapacity> m_data{};
};

// One blob of any size.
class C_VCAVContainer final : public C_VCAConfiguration {
 public:
  void clear() override { resize(m_data.size()); }
  uint32_t algorithmId() const override;
  std::unique_ptr<C_VCAConfiguration> clone() const override;

  // The source may be this container's own bytes.
  void assign(std::span<const uint8_t> source) { m_data = std::vector<uint8_t>(source.begin(), source.end()); }
  // All bytes are 0 afterwards.
  void resize(size_t size) { m_data.assign(size, 0); }

  std::span<uint8_t> bytes() { return m_data; }
  std::span<const uint8_t> bytes() const { return m_data; }
  bool isNull() const { return m_data.empty(); }
  // Whether it has fewer than 8 bytes, or starts with 8 bytes of 0.
  bool isEmpty() const;

 private:
  std::vector<uint8_t> m_data;
};

// A configuration in three fixed parts, the first of which is the main blob, and one of any size.
class C_VCASplitConfig final : public C_VCAConfiguration {
 public:
  static constexpr size_t kPartCount = 3;

  void clear() override;
  // Part 1's when part 0 has none.
  uint32_t algorithmId() const override;
  std::unique_ptr<C_VCAConfiguration> clone() const override;

  C_VCAContainer& part(size_t index) { return m_parts[index]; }
  const C_VCAContainer& part(size_t index) const { return m_parts[index]; }
  C_VCAVContainer& variablePart() { return m_rest; }
  const C_VCAVContainer& variablePart() const { return m_rest; }

 private:
  std::array<C_VCAContainer, kPartCount> m_parts;
  C_VCAVContainer m_rest;
};
