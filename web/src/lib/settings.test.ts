// Settings keys: absent keys give their defaults, stored text is read leniently, writes store text.
import { beforeEach, describe, expect, it } from "vitest";
import { DEFAULT_LAUNCH_STRATEGY, getSetting, getSettings, setSetting } from "./settings";
import { installFakeBridge, type Call } from "./testBridge";

let stored: Record<string, string | null>;
let calls: Call[];
beforeEach(() => {
  stored = {};
  calls = installFakeBridge((cmd, args) => {
    if (cmd === "setting_get") return stored[args.key as string] ?? null;
    if (cmd === "setting_set") stored[args.key as string] = args.value as string;
    return null;
  });
});

describe("settings registry", () => {
  it.each([
    ["profile_name", ""],
    ["profile_complete", false],
    ["ui_density", "comfortable"],
    ["customer_plans", ["solo", "team", "team+"]],
    ["results_goals", { mrr: 0, paying: 0 }],
    ["github_pinned_repos", []],
    ["launch_strategy", DEFAULT_LAUNCH_STRATEGY],
    ["notif_prefs", {}],
  ] as const)("absent %s reads as its default", async (key, expected) => {
    expect(await getSetting(key)).toEqual(expected);
  });

  it.each([
    ["customer_plans", "not json", ["solo", "team", "team+"]],
    ["customer_plans", '{"a":1}', ["solo", "team", "team+"]],
    ["customer_plans", '["pro",3,"max"]', ["solo", "team", "team+"]],
    ["customer_plans", "[]", ["solo", "team", "team+"]],
    ["customer_plans", "", ["solo", "team", "team+"]],
    ["customer_plans", '["pro","max"]', ["pro", "max"]],
    ["results_goals", '{"mrr":1200,"paying":"7"}', { mrr: 1200, paying: 0 }],
    ["results_goals", "[1]", { mrr: 0, paying: 0 }],
    ["ui_density", "compact", "compact"],
    ["ui_density", "huge", "comfortable"],
    ["profile_complete", "1", true],
    ["profile_complete", "true", false],
    ["launch_strategy", "", ""],
    ["notif_prefs", '{"quiet":true}', { quiet: true }],
  ] as const)("%s stored as %s reads as %j", async (key, text, expected) => {
    stored[key] = text;
    expect(await getSetting(key)).toEqual(expected);
  });

  it("writes the stored text form", async () => {
    await setSetting("customer_plans", ["solo", "pro"]);
    await setSetting("profile_complete", true);
    await setSetting("results_goals", { mrr: 10, paying: 2 });
    expect(calls.filter((c) => c.cmd === "setting_set").map((c) => c.args)).toEqual([
      { key: "customer_plans", value: '["solo","pro"]' },
      { key: "profile_complete", value: "1" },
      { key: "results_goals", value: '{"mrr":10,"paying":2}' },
    ]);
  });

  it.each([
    ["trimmed, blanks and repeats dropped, order kept", [" pro ", "", "solo", "pro", "  "], '["pro","solo"]'],
    ["an empty list is stored as one", [], "[]"],
  ])("plan list written: %s", async (_name, plans, text) => {
    await setSetting("customer_plans", plans);
    expect(stored.customer_plans).toBe(text);
  });

  it("reads several keys at once", async () => {
    stored.profile_name = "Mira";
    expect(await getSettings(["profile_name", "profile_company"])).toEqual({ profile_name: "Mira", profile_company: "" });
  });

  it("a host failure rejects rather than reading as the default", async () => {
    installFakeBridge(() => new Error("database error: disk I/O error"));
    await expect(getSetting("profile_name")).rejects.toBe("database error: disk I/O error");
  });
});
