/*
 * Keeps every command in the order the general help prints them. findCommand walks that same list
 * for an exact name match and gives nullptr when no name matches.
 */
#include "cli/commands/commands.h"

namespace vantorix::cli {

std::span<const Command* const> commandTable() {
    static const Command* const table[] = {
        &commands::check,    &commands::boxes,         &commands::operators,     &commands::xReport,
        &commands::zReport,  &commands::sectionReport, &commands::cashierReport, &commands::deposit,
        &commands::withdraw, &commands::receipt,       &commands::version,       &commands::help,
    };
    return table;
}

const Command* findCommand(const QString& name) {
    for (const Command* command : commandTable())
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

} // namespace vantorix::cli
