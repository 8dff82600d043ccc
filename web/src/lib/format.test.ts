// Formatting helpers; the test script runs in America/Los_Angeles so date-only texts are checked
// in a zone west of UTC, where reading them as UTC midnight would show the previous day.
import { afterEach, describe, expect, it, vi } from "vitest";
import { formatDate, formatMoney, greeting, longDate, todayIso, yesterdayIso } from "./format";

describe("formatMoney", () => {
  it.each([
    ["missing", undefined, "$0"],
    ["null", null, "$0"],
    ["NaN", Number.NaN, "$0"],
    ["not a number", "12" as unknown as number, "$0"],
    ["zero", 0, "$0"],
    ["half rounds up", 2.5, "$3"],
    ["negative half rounds towards +inf", -2.5, "$-2"],
    ["negative", -5.5, "$-5"],
    ["tiny negative never prints -0", -0.4, "$0"],
    ["grouping", 1234.5, "$1,235"],
    ["large", 1234567, "$1,234,567"],
  ])("%s", (_name, value, expected) => {
    expect(formatMoney(value as number | undefined)).toBe(expected);
  });
});

describe("formatDate", () => {
  it("runs west of UTC", () => {
    expect(new Date(Date.UTC(2025, 2, 5)).getTimezoneOffset()).toBeGreaterThan(0);
  });

  it.each([
    ["missing", undefined, "—"],
    ["null", null, "—"],
    ["empty", "", "—"],
    ["not a date", "next tuesday", "—"],
    ["impossible day", "2025-02-30", "—"],
    ["date-only is that calendar day", "2025-03-05", "Mar 5, 2025"],
    ["first of the year", "2025-01-01", "Jan 1, 2025"],
    // 03:00 UTC on the 5th is still the 4th in Los Angeles.
    ["timestamp shows the local day", "2025-03-05T03:00:00+00:00", "Mar 4, 2025"],
    ["timestamp later that day", "2025-03-05T20:00:00+00:00", "Mar 5, 2025"],
    ["date object", new Date(2024, 11, 31, 23, 0), "Dec 31, 2024"],
    ["invalid date object", new Date(Number.NaN), "—"],
  ])("%s", (_name, value, expected) => {
    expect(formatDate(value as string | Date | null | undefined)).toBe(expected);
  });
});

describe("greeting", () => {
  it.each([
    [0, 0, "Still up"],
    [4, 59, "Still up"],
    [5, 0, "Good morning"],
    [11, 59, "Good morning"],
    [12, 0, "Good afternoon"],
    [16, 59, "Good afternoon"],
    [17, 0, "Good evening"],
    [21, 59, "Good evening"],
    [22, 0, "Late night"],
    [23, 59, "Late night"],
  ])("%i:%i", (h, m, expected) => {
    expect(greeting(new Date(2025, 5, 1, h, m))).toBe(expected);
  });
});

describe("calendar days", () => {
  afterEach(() => vi.useRealTimers());

  it("todayIso is the local day, padded", () => {
    vi.useFakeTimers();
    // 02:30 UTC on March 5 is the evening of March 4 in Los Angeles.
    vi.setSystemTime(new Date("2025-03-05T02:30:00Z"));
    expect(todayIso()).toBe("2025-03-04");
    expect(yesterdayIso()).toBe("2025-03-03");
  });

  it("yesterday crosses a month boundary", () => {
    expect(yesterdayIso(new Date(2025, 2, 1, 10))).toBe("2025-02-28");
  });

  it("longDate has weekday, month and day but no year", () => {
    expect(longDate(new Date(2025, 2, 3, 12))).toBe("Monday, March 3");
  });
});
