// Makes every persistent class of the model known to archive readers. Idempotent; the classes
// that read archives call it before their first read.
#pragma once

void RegisterModelClasses();
