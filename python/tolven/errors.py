"""Exceptions of tolven.analyse.

Every exception carries the whole ``Result`` of the run as ``.result``: the
problems analysed before the one that failed keep their results, and the
output texts (``.result.files``) show the report as the engine wrote it.
"""


class TolvenError(Exception):
    """Base of the errors of an analysis."""

    def __init__(self, message, result=None):
        super().__init__(message)
        self.result = result

    @property
    def problem(self):
        """The problem that failed (the last one of the result), or None."""
        if self.result is None or not self.result.problems:
            return None
        return self.result.problems[-1]


class InputError(TolvenError):
    """A fault in the input data file: a value of the wrong kind, or a file
    that ends inside a record."""

    def __init__(self, line, record, field, field_name, message, report_line, result=None):
        super().__init__(report_line, result)
        self.line = line  #: line of the input data file, from 1
        self.record = record  #: record name, e.g. "WALL RECORD"
        self.field = field  #: field number from 1 (0: a whole-line record)
        self.field_name = field_name  #: e.g. "INCREMENT LENGTH"
        self.message = message  #: e.g. "'ABC' IS NOT A NUMBER"


class AnalysisError(TolvenError):
    """An error stop: the engine found data it cannot analyse (for example
    "ERROR STOP -- STATIONS NOT IN ORDER" or "TOO MUCH DATA FOR AVAILABLE
    STORAGE"), reported it in the output report and ended the analysis.
    ``message`` is that text ("" for the few error stops without one)."""

    def __init__(self, message, result=None):
        super().__init__(message or "the analysis ended at an error stop without message", result)
        self.message = message


class AnalysisStopped(TolvenError):
    """A stop: the earth-pressure or p-y computations met data they cannot
    use and ended the run at once (no END OF ANALYSIS). ``code`` is the stop
    code ("1", "2", "4" or "" for none)."""

    def __init__(self, code, result=None):
        super().__init__("the analysis was stopped" + (f" with stop code {code}" if code else ""), result)
        self.code = code


class AnalysisCancelled(TolvenError):
    """The analysis went past its time limit (``timeout=``) and was
    cancelled: the problems before keep their results, the report and the
    iteration monitoring file end with a line saying so. ``message`` is that
    line, e.g. "ANALYSIS CANCELLED -- TIME LIMIT REACHED IN PROBLEM 1,
    ITERATION 52011". (Ctrl-C cancels an analysis too, but raises
    KeyboardInterrupt.)"""

    def __init__(self, message, result=None):
        super().__init__(message or "the analysis was cancelled", result)
        self.message = message


class NamesError(TolvenError):
    """The file names of the run cannot be used (for example an empty input
    name); nothing was analysed."""


def describe_finding(finding):
    """A finding in one line: "problem 1, line 15: tie-back 2 at ..."."""
    where = f"problem {finding.problem}"
    if finding.line:
        where += f", line {finding.line}"
    return f"{where}: {finding.message}"


class WarningsError(TolvenError):
    """``analyse(strict=True)`` of an input with warnings: values that read
    without a fault but likely give a wrong answer. The analysis ran through;
    ``findings`` lists the warnings and ``.result`` holds the results."""

    def __init__(self, findings, result=None):
        count = len(findings)
        super().__init__(f"{count} warning{'' if count == 1 else 's'} (strict): {describe_finding(findings[0])}"
                         + (f" (and {count - 1} more)" if count > 1 else ""), result)
        self.findings = list(findings)
