#pragma once
// Marks what the geometry library exports; everything else stays hidden.
#define ON_CLASS __attribute__((visibility("default")))
#define ON_DECL __attribute__((visibility("default")))
#define ON_EXTERN_DECL extern __attribute__((visibility("default")))
