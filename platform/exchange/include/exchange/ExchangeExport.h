#pragma once
// Marks what the exchange library exports; everything else stays hidden.
#define EXCHANGE_API __attribute__((visibility("default")))
