// A module that links gui_inline_exports the way the deliverables do; its exported symbols are
// what the deliverables export of the GUI utility classes.
#define PROBE_API __attribute__((visibility("default")))

extern "C" PROBE_API int GuiExportsProbe()
{
    return 1;
}
