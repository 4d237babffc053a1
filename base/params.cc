/* base/params.cc: the --param parameters: the default table and the
   registered array that passes read by index. */
#include "base/base.h"

const parameter_entry default_parameter_table[default_parameter_count] = {
#define X(index, name, value, help) {name, value, help},
  DEFAULT_PARAMETERS(X)
#undef X
};

parameter_entry *parameter_array;
size_t parameter_count;

void add_parameters(const parameter_entry *table, size_t count)
{
  parameter_array = (parameter_entry *) realloc_or_exit(
      parameter_array, (parameter_count + count) * sizeof(parameter_entry));
  memcpy(parameter_array + parameter_count, table, count * sizeof(parameter_entry));
  parameter_count += count;
}

void set_param_value(const char *name, int value)
{
  /* -1 is no valid value; --param refuses it before it gets here, other
     paths (a -finline-limit= number) are refused here. */
  if (value == -1) {
    report_error("invalid parameter value `%s'", "-1");
    return;
  }
  for (size_t i = 0; i < parameter_count; i++)
    if (strcmp(parameter_array[i].name, name) == 0) {
      parameter_array[i].value = value;
      return;
    }
  report_error("invalid parameter `%s'", name);
}
