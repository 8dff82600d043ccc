// The route table of the shell: one page per navigation entry, Settings, and the unknown route.
import type { ComponentType } from "react";
import BuildLogPage from "@/app/build-log/page";
import CustomersPage from "@/app/customers/page";
import DecisionsPage from "@/app/decisions/page";
import FeaturesPage from "@/app/features/page";
import ForumPage from "@/app/forum/page";
import GithubPage from "@/app/github/page";
import InterviewsPage from "@/app/interviews/page";
import LaunchPage from "@/app/launch/page";
import MessagesPage from "@/app/messages/page";
import ResultsPage from "@/app/results/page";
import SchedulePage from "@/app/schedule/page";
import SettingsPage from "@/app/settings/page";
import ShowcasePage from "@/app/showcase/page";
import TeamPage from "@/app/team/page";
import TodayPage from "@/app/today/page";

export const SHELL_ROUTES: readonly { path: string; page: ComponentType }[] = [
  { path: "/", page: TodayPage },
  { path: "/schedule", page: SchedulePage },
  { path: "/build-log", page: BuildLogPage },
  { path: "/interviews", page: InterviewsPage },
  { path: "/features", page: FeaturesPage },
  { path: "/decisions", page: DecisionsPage },
  { path: "/customers", page: CustomersPage },
  { path: "/github", page: GithubPage },
  { path: "/launch", page: LaunchPage },
  { path: "/results", page: ResultsPage },
  { path: "/team", page: TeamPage },
  { path: "/messages", page: MessagesPage },
  { path: "/forum", page: ForumPage },
  { path: "/showcase", page: ShowcasePage },
  { path: "/settings", page: SettingsPage },
];
