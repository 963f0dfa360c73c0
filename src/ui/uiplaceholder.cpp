// Keeps the GUI library non-empty while its pages are being written.
