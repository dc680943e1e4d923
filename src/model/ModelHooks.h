// Installs what the libraries below the model need of it: the persistent classes for archive
// readers and the maker of the globals' check-box images. Idempotent; start-up calls it before
// the globals exist.
#pragma once

void InstallModelHooks();
