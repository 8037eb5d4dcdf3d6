#pragma once
// Marks what the shape library Brelix80U exports; everything else stays hidden.
#define BRELIX_API __attribute__((visibility("default")))
