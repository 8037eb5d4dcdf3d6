#pragma once
// Marks what the framework stand-in exports; everything else stays hidden.
#define FRAMEWORK_API __attribute__((visibility("default")))
