// Who may do what on the Organizations page, and how people are named there.
import type { Team, TeamMember } from "@/lib/team/teams";

export interface Label {
  handle: string | null;
  display_name: string | null;
}

export type Labels = ReadonlyMap<string, Label>;

export interface Viewer {
  owner: boolean;
  admin: boolean;
  /** The caption at the end of the tab bar. */
  caption: string;
}

/** The owner is whoever the team names, whatever the rows say; admins are the owner and "admin" rows. */
export function viewerOf(team: Team, members: readonly TeamMember[], userId: string): Viewer {
  const owner = team.owner_id === userId;
  const own = members.find((m) => m.user_id === userId && m.status === "accepted");
  return {
    owner,
    admin: owner || own?.role === "admin",
    caption: owner ? "Owner" : (own?.role ?? "Member"),
  };
}

export type TeamTab = "chat" | "brief" | "workspace" | "people" | "codes" | "requests" | "settings";

export function tabsFor(viewer: Viewer): TeamTab[] {
  const tabs: TeamTab[] = ["chat", "brief", "workspace", "people"];
  if (viewer.admin) tabs.push("codes", "requests");
  if (viewer.owner) tabs.push("settings");
  return tabs;
}

export function acceptedMembers(members: readonly TeamMember[]): TeamMember[] {
  return members.filter((m) => m.status === "accepted");
}

/** How a member row names its person; e-mail addresses only for the owner viewing and on the own row. */
export function memberNames(member: TeamMember, label: Label | undefined, seesEmail: boolean) {
  const email = seesEmail && member.email ? member.email : null;
  const handle = label?.handle ?? null;
  return {
    badge: member.display_name || email || "M",
    name: handle ? `@${handle}` : member.display_name || email || "Member",
    handle,
    email,
  };
}

/** The name in "Remove NAME from the team?". */
export function removalName(member: TeamMember, viewerIsOwner: boolean): string {
  return member.display_name || (viewerIsOwner && member.email) || "this member";
}

export function canDeleteWork(authorId: string, userId: string, viewer: Viewer): boolean {
  return viewer.admin || authorId === userId;
}

/** A chat author: the handle when the profile has one, else the stored name. */
export function authorLabel(authorId: string, authorName: string | null, labels: Labels) {
  const handle = labels.get(authorId)?.handle ?? null;
  return { handle, name: handle ? `@${handle}` : authorName || "Unknown" };
}

/** Whether the owner's settings form holds a change worth saving. */
export function settingsChanged(team: Team, name: string, visibility: Team["visibility"]): boolean {
  return name.trim() !== team.name || visibility !== team.visibility;
}
