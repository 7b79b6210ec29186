#pragma once
// Print services for the targets whose documents write files: every file
// goes to kffuzz::Folder() + "out" (with the output's extension), an
// existing one is replaced without a question and messages are dropped.

namespace kffuzz {

void InstallFileServices();

} // namespace kffuzz
