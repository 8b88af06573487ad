#pragma once

namespace QZBA {

enum class Status { Ok = 0, Failed = 1 };

}  // namespace QZBA
