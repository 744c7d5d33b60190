#pragma once
// The user's options for editing tables (Options screen, Tables page).

struct TTableOptions {
    bool Enable_Jump_Field_Tables = false;
    bool Enable_DblClick_AutoSize = false;
};
