#pragma once
// What a reader module offers the worker: one function that makes its format's reader, which the
// worker owns and deletes.
class XSControl_Reader;

#define TARVEX_READER_MODULE_API __attribute__((visibility("default")))

// The name the worker looks the function up by.
#define TARVEX_NEW_READER_SYMBOL "TarvexNewReader"
using TarvexNewReaderFunction = XSControl_Reader* (*)();
