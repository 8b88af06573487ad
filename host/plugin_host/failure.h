#pragma once

#include <stdexcept>

namespace host {

// Ends an operation, or the start of the program, with a reason for the user.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host
