// Placeholder translation unit until the library's first sources land.
