#pragma once
// Command ids of the standard dialog buttons, which are also the results of message boxes.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
// Controls that no code addresses (labels, separators) share this id.
#define IDC_STATIC (-1)
