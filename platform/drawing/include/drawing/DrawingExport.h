#pragma once
// Marks what the drawing SDK stand-in exports; everything else stays hidden.
#define DRAWING_API __attribute__((visibility("default")))
