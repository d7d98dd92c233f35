# Warnings are errors in the project's own code.
set(KV_WARNING_FLAGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
