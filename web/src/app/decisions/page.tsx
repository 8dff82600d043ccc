// The Decisions page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Decisions" subtitle="The why behind every call." />;
}
