#pragma once
// Marks what the plug-in module Tarvex_Bricscad_9 exports to other modules.
#define TARVEX_API __attribute__((visibility("default")))
