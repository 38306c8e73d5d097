// Keeps the library non-empty while its modules are being added.
