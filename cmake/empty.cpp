// Keeps a library target valid before any of its directories adds sources.
