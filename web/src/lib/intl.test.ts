// The cached formatters must print exactly what the Date methods they replace print.
import { describe, expect, it } from "vitest";
import { dateTimeFormat, formatDateTime, localeDate, localeTime } from "./intl";

const at = new Date(2025, 2, 5, 9, 5, 7); // local time
const invalid = new Date(Number.NaN);

describe("formatDateTime", () => {
  it.each<[string, Intl.DateTimeFormatOptions, string | undefined]>([
    ["clock", { hour: "2-digit", minute: "2-digit", second: "2-digit" }, undefined],
    ["hour and minute", { hour: "numeric", minute: "2-digit" }, undefined],
    ["weekday and time", { weekday: "short", hour: "numeric", minute: "2-digit" }, undefined],
    ["month and year", { month: "short", year: "numeric" }, undefined],
    ["long day, fixed locale", { weekday: "long", month: "long", day: "numeric" }, "en-US"],
    ["medium date, short time", { dateStyle: "medium", timeStyle: "short" }, undefined],
  ])("%s matches toLocaleString", (_name, options, locale) => {
    expect(formatDateTime(at, options, locale)).toBe(at.toLocaleString(locale, options));
  });

  it("matches the parameterless Date methods", () => {
    expect(localeDate(at)).toBe(at.toLocaleDateString());
    expect(localeTime(at)).toBe(at.toLocaleTimeString());
  });

  it("makes one formatter per options and locale, and tells different ones apart", () => {
    const a = dateTimeFormat({ hour: "numeric", minute: "2-digit" });
    expect(dateTimeFormat({ hour: "numeric", minute: "2-digit" })).toBe(a);
    expect(dateTimeFormat({ hour: "numeric", minute: "2-digit" }, "en-US")).not.toBe(a);
    expect(dateTimeFormat({ hour: "2-digit", minute: "2-digit" })).not.toBe(a);
  });

  it("prints an invalid date as the Date methods do instead of throwing", () => {
    expect(formatDateTime(invalid, { hour: "numeric" })).toBe(invalid.toLocaleString(undefined, { hour: "numeric" }));
    expect(localeDate(invalid)).toBe(invalid.toLocaleDateString());
  });
});
