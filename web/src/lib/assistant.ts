// The assistant drawer's context, system prompt, quick questions and prompt templates.
import { loadProfile, type Profile } from "./ai";
import { db } from "./db";

export interface AssistantContext extends Profile {
  mrr: number;
  paying: number;
  trial: number;
  waitlist: number;
  pains: string;
}

export const EMPTY_CONTEXT: AssistantContext = {
  name: "",
  company: "",
  product: "",
  role: "",
  business: "",
  mrr: 0,
  paying: 0,
  trial: 0,
  waitlist: 0,
  pains: "",
};

/** Loads the drawer's facts; a part that fails to load stays empty rather than blocking the chat. */
export async function loadAssistantContext(): Promise<AssistantContext> {
  const [profile, stats, pains] = await Promise.all([
    loadProfile(),
    db.statsSummary().catch(() => null),
    db.painsList().catch(() => []),
  ]);
  return {
    ...profile,
    mrr: Number(stats?.mrr ?? 0),
    paying: Number(stats?.paying ?? 0),
    trial: Number(stats?.trial ?? 0),
    waitlist: Number(stats?.waitlist ?? 0),
    pains: pains
      .slice(0, 4)
      .map((p) => String(p.description ?? ""))
      .join("; "),
  };
}

export function assistantSystemPrompt(c: AssistantContext): string {
  const operator =
    "Operator: " +
    (c.name || "an operator") +
    (c.role ? ", " + c.role : "") +
    ", building " +
    (c.product || "a product") +
    (c.company ? " at " + c.company : "") +
    ".";
  const lines = [
    "You are the embedded assistant inside Vantoro, a private workspace for solo founders.",
    operator,
    c.business ? `Business description: ${c.business}` : "",
    "Be concise, specific, and useful. Prefer bullet points. Do not hedge. No filler.",
    "Snapshot:",
    `- MRR: $${c.mrr} · Paying: ${c.paying} · Trial: ${c.trial} · Waitlist: ${c.waitlist}`,
    c.pains ? `- Active signals: ${c.pains}` : "",
  ];
  return lines.filter((l) => l !== "").join("\n");
}

export function quickQuestions(c: AssistantContext): string[] {
  return [
    "What should I focus on today" + (c.name ? `, ${c.name}` : "") + "?",
    "Summarize my top customer signals for " + (c.product || "my product"),
    "Draft a 3-line update for my weekly investor email",
    "What's the fastest path to $1k MRR from here?",
  ];
}

export interface PromptTemplate {
  id: string;
  label: string;
  description: string;
  text: string;
}

export function promptTemplates(c: AssistantContext): PromptTemplate[] {
  const weekly = [
    `Draft a 5-bullet weekly update for ${c.product || "my product"}.`,
    "Include: MRR delta, one customer win, one loss/risk, next week's focus, and the ask.",
    `Current state: MRR $${c.mrr}, ${c.paying} paying, ${c.trial} on trial, ${c.waitlist} waitlist.`,
  ];
  if (c.pains) weekly.push(`Active signals: ${c.pains}`);
  return [
    {
      id: "cold-outreach",
      label: "Cold outreach",
      description: "Short, specific DM to a prospect.",
      text: [
        `Write a 4-sentence cold message from ${c.name || "[your name]"} to a founder who might buy ${c.product || "[your product]"}.`,
        c.business ? `Use this context: ${c.business.slice(0, 300)}.` : "Use a warm, specific tone.",
        "Lead with a concrete observation, not a pitch. Close with a single low-friction ask.",
      ].join("\n\n"),
    },
    {
      id: "weekly-update",
      label: "Weekly update",
      description: "Investor-style digest in 5 bullets.",
      text: weekly.join("\n\n"),
    },
    {
      id: "feature-spec",
      label: "Feature spec",
      description: "Tight spec you can paste into Features.",
      text: "Write a one-page spec: user problem, proposed solution in 3 bullets, edge cases, and a simple success metric. Keep it to 180 words.",
    },
    {
      id: "interview-questions",
      label: "Interview questions",
      description: "Five open-ended questions for a customer call.",
      text: `Generate 5 open-ended questions to ask a ${c.product || "product"} user in a 25-minute discovery call. Avoid leading questions. Focus on workflow, current tools, and last week's friction.`,
    },
    {
      id: "launch-post",
      label: "Launch post",
      description: "150-word launch draft in founder voice.",
      text: `Write a 150-word launch post for ${c.product || "my product"}. First-person, no hype adjectives, one clear benefit, one call to action, one sentence of provenance.`,
    },
    {
      id: "objection-handling",
      label: "Objection response",
      description: "Reply to a common sales objection.",
      text: 'A trial user says: "It\'s close but the workflow doesn\'t fit how my team operates." Draft a 3-sentence reply that acknowledges the gap, invites specifics, and offers a 10-minute call. No fluff.',
    },
  ];
}
