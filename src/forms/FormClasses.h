// The registry of the form items' persistent classes: the form item base and its ten classes
// become known to archive readers. Calling it again does nothing.
#pragma once

void RegisterFormClasses();
