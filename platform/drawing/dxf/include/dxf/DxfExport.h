#pragma once
// Marks what the DXF library exports; everything else stays hidden.
#define DXF_API __attribute__((visibility("default")))
