// Makes the form items known to the program: their classes to archive readers and their
// operations to the model (kFormItemServices). Idempotent; the application's start-up calls it
// before the first case is read.
#pragma once

void InstallFormItems();
