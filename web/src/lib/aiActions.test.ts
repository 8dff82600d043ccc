// The page actions end to end against a recording bridge: what they write, in which order.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { addContentIdeas, runExtraction, runPrioritize, runStructure } from "./aiActions";
import { installFakeBridge, type Call } from "./testBridge";

vi.mock("sonner", () => ({ toast: { error: vi.fn(), success: vi.fn() } }));
import { toast } from "sonner";

const F = "```";
const writes = (calls: Call[]) => calls.filter((c) => !["setting_get", "anthropic_key_has", "anthropic_complete", "pains_list"].includes(c.cmd));

beforeEach(() => {
  vi.mocked(toast.error).mockClear();
  vi.mocked(toast.success).mockClear();
  (globalThis as { window?: unknown }).window = undefined;
});

function withWindowEvents(calls: Call[]) {
  const w = (globalThis as unknown as { window: Record<string, unknown> }).window;
  w.dispatchEvent = (e: CustomEvent) => {
    calls.push({ cmd: "event:" + e.type, args: e.detail });
    return true;
  };
}

describe("runExtraction", () => {
  it("merges a pain matching ignoring case, creates new ones, skips blanks, links each", async () => {
    let n = 0;
    const calls = installFakeBridge((cmd) => {
      if (cmd === "anthropic_key_has") return true;
      if (cmd === "anthropic_complete")
        return `${F}json\n{"pains": ["Slow CRM", "  ", "Missed calls"], "tools_used": ["HubSpot"], "willingness_to_pay": 30}\n${F}`;
      if (cmd === "pains_list") return [{ id: "p1", description: "slow crm", frequency_count: 2 }];
      if (cmd === "pains_upsert") return `new${++n}`;
      return null;
    });
    withWindowEvents(calls);
    expect(await runExtraction({ id: "i1", agent_name: "Dana", raw_transcript: "text", years_experience: 3 })).toBe(true);
    expect(writes(calls)).toEqual([
      {
        cmd: "interviews_upsert",
        args: {
          payload: {
            id: "i1",
            extracted_pains_json: '["Slow CRM","  ","Missed calls"]',
            tools_used_json: '["HubSpot"]',
            willingness_to_pay: 30,
            notable_quotes_json: "[]",
            // No years in the reply: the column is not written, so the stored 3 stays.
            status: "processed",
          },
        },
      },
      { cmd: "pains_upsert", args: { payload: { id: "p1", frequency_count: 3 } } },
      { cmd: "pains_link_interview", args: { painId: "p1", interviewId: "i1" } },
      { cmd: "pains_upsert", args: { payload: { description: "Missed calls", frequency_count: 1, priority: 3 } } },
      { cmd: "pains_link_interview", args: { painId: "new2", interviewId: "i1" } },
      { cmd: "event:vantoro:saved", args: { label: "extracted" } },
    ]);
    expect(toast.success).toHaveBeenCalledWith("Extracted and linked");
  });

  it("a pain named twice in one reply, in other case, is one pain counted once with one link", async () => {
    const calls = installFakeBridge((cmd) => {
      if (cmd === "anthropic_key_has") return true;
      if (cmd === "anthropic_complete") return '{"pains": ["Slow sync", "slow sync", "Old CRM", "OLD crm"]}';
      if (cmd === "pains_list") return [{ id: "p1", description: "old crm", frequency_count: 4 }];
      if (cmd === "pains_upsert") return "new1";
      return null;
    });
    withWindowEvents(calls);
    expect(await runExtraction({ id: "i1", agent_name: "Dana", raw_transcript: "text" })).toBe(true);
    expect(writes(calls).slice(1)).toEqual([
      { cmd: "pains_upsert", args: { payload: { description: "Slow sync", frequency_count: 1, priority: 3 } } },
      { cmd: "pains_link_interview", args: { painId: "new1", interviewId: "i1" } },
      { cmd: "pains_upsert", args: { payload: { id: "p1", frequency_count: 5 } } },
      { cmd: "pains_link_interview", args: { painId: "p1", interviewId: "i1" } },
      { cmd: "event:vantoro:saved", args: { label: "extracted" } },
    ]);
  });

  it("an empty transcript stops before the key check", async () => {
    const calls = installFakeBridge(() => true);
    expect(await runExtraction({ id: "i1", raw_transcript: "   " })).toBe(false);
    expect(calls).toEqual([]);
    expect(toast.error).toHaveBeenCalledWith("No transcript to process");
  });
});

describe("runPrioritize", () => {
  it("writes each rank as returned, duplicates included", async () => {
    const calls = installFakeBridge((cmd) => {
      if (cmd === "anthropic_key_has") return true;
      if (cmd === "pains_list") return [];
      if (cmd === "anthropic_complete")
        return `{"ranking": [{"feature_id": "f2", "rank": 1}, {"feature_id": "f1", "rank": 1}]}`;
      return "id";
    });
    withWindowEvents(calls);
    expect(await runPrioritize([{ id: "f1" }, { id: "f2" }])).toBe(true);
    expect(writes(calls).slice(0, 2)).toEqual([
      { cmd: "features_upsert", args: { payload: { id: "f2", order_index: 1 } } },
      { cmd: "features_upsert", args: { payload: { id: "f1", order_index: 1 } } },
    ]);
  });

  it("a reply without a ranking writes nothing and shows the error", async () => {
    const calls = installFakeBridge((cmd) => (cmd === "anthropic_key_has" ? true : cmd === "pains_list" ? [] : '{"order": []}'));
    expect(await runPrioritize([{ id: "f1" }])).toBe(false);
    expect(writes(calls)).toEqual([]);
    expect(toast.error).toHaveBeenCalledTimes(1);
  });

  it("no key stops with the key message", async () => {
    installFakeBridge(() => false);
    expect(await runPrioritize([{ id: "f1" }])).toBe(false);
    expect(toast.error).toHaveBeenCalledWith("Connect your Anthropic key in Settings first");
  });
});

describe("addContentIdeas", () => {
  it("two tweets report three ideas added", async () => {
    installFakeBridge(() => "id");
    await addContentIdeas({ tweets: ["a", "b"], youtube: { title: "t", angle: "x" } });
    expect(toast.success).toHaveBeenCalledWith("3 ideas added");
  });
});

describe("runStructure", () => {
  it("stores the normalised summary for today's entry", async () => {
    const calls = installFakeBridge((cmd) => {
      if (cmd === "anthropic_key_has") return true;
      if (cmd === "anthropic_complete") return `${F}json\n{"completed": ["x", 1], "mood": "good"}\n${F}`;
      return "id";
    });
    withWindowEvents(calls);
    await runStructure("did x");
    const upsert = calls.find((c) => c.cmd === "build_logs_upsert")!;
    const payload = upsert.args.payload as Record<string, unknown>;
    expect(payload.raw_content).toBe("did x");
    expect(JSON.parse(payload.structured_content_json as string)).toEqual({
      completed: ["x", "1"],
      decisions: [],
      blockers: [],
      tweetable: [],
      tomorrow_focus: [],
    });
  });

  it("blank text stops before the key check", async () => {
    const calls = installFakeBridge(() => true);
    expect(await runStructure("  \n ")).toBeNull();
    expect(calls).toEqual([]);
    expect(toast.error).toHaveBeenCalledWith("Write something first");
  });
});
