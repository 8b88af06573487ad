#pragma once

// Marks a class or function that a shared library exports. Everything else is hidden.
#define ZOR_EXPORT __attribute__((visibility("default")))
