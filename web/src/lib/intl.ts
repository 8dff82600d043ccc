// Date and time formatting through formatters made once per set of options. A Date's toLocale*
// methods build a new ICU formatter on every call: a fraction of a millisecond and a burst of
// allocations each time, which adds up in a list, on a chart axis and in the per-second clock.

const formats = new Map<string, Intl.DateTimeFormat>();

/** The one formatter for these options (and locales; the user's locale when absent). */
export function dateTimeFormat(options: Intl.DateTimeFormatOptions, locales?: string | string[]): Intl.DateTimeFormat {
  const key = JSON.stringify([locales ?? null, options]);
  let format = formats.get(key);
  if (!format) {
    format = new Intl.DateTimeFormat(locales, options);
    formats.set(key, format);
  }
  return format;
}

/** The same text as `date.toLocaleString(locales, options)` for options that name their fields,
 * "Invalid Date" included (a formatter alone would throw on it). */
export function formatDateTime(date: Date, options: Intl.DateTimeFormatOptions, locales?: string | string[]): string {
  if (Number.isNaN(date.getTime())) return "Invalid Date";
  return dateTimeFormat(options, locales).format(date);
}

const NUMERIC_DAY: Intl.DateTimeFormatOptions = { year: "numeric", month: "numeric", day: "numeric" };
const NUMERIC_TIME: Intl.DateTimeFormatOptions = { hour: "numeric", minute: "numeric", second: "numeric" };

/** `date.toLocaleDateString()`: the locale's numeric date. */
export function localeDate(date: Date): string {
  return formatDateTime(date, NUMERIC_DAY);
}

/** `date.toLocaleTimeString()`: the locale's time with seconds. */
export function localeTime(date: Date): string {
  return formatDateTime(date, NUMERIC_TIME);
}
