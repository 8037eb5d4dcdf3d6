#pragma once
// What the GUI utility library exports.
#define QVLGUI_API __attribute__((visibility("default")))
// Members defined in the class declarations. Every module that includes these declarations and
// links gui_inline_exports compiles them and exports them with default visibility, overriding
// -fvisibility-inlines-hidden, so that other modules can link against any of those modules.
#define QVLGUI_INLINE __attribute__((visibility("default")))
